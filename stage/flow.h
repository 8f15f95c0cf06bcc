#pragma once
// The fixed sequence of display steps. Each state of the sequence is a value of an enum
// class, so a move to a state that does not exist does not compile; entering a step runs
// the state's one set-up; a step then holds or plays on into the next step with the tick.
#include <functional>
#include <string>
#include <vector>

namespace md {

struct FlowStateDef {
  std::string label;   // the state's name in dumps and probes
  int length = 1;      // steps
  bool holds = false;  // holds after entering its first step
};

// The sequence by state number; Flow below names the states.
class FlowSequence {
 public:
  using Action = std::function<void(int offset)>;

  explicit FlowSequence(std::vector<FlowStateDef> states);

  // Enters the very first step.
  void start();
  // Plays on by one step unless holding.
  void tick();

  const std::string& label() const { return states_[state_].label; }  // the state of the current step
  int offset() const { return offset_; }
  bool holding() const { return holding_; }
  bool started() const { return started_; }
  // Steps entered since start; a test's clock.
  long stepsEntered() const { return entered_; }

 protected:
  int state() const { return state_; }
  // The set-up that runs on entering each step of a state (offset from its first step).
  void setAction(int state, Action action) { actions_.at(state) = std::move(action); }
  const Action& action(int state) const { return actions_.at(state); }
  // Enters the state at once: its set-up runs inside the call.
  void go(int state, bool hold) { enter(state, 0, hold); }

 private:
  void enter(int state, int offset, bool hold);

  std::vector<FlowStateDef> states_;
  std::vector<Action> actions_;
  int state_ = 0;
  int offset_ = 0;
  bool holding_ = false;
  bool started_ = false;
  long entered_ = 0;
};

// States are the values of State, numbered from 0 in the order of the sequence.
template <class State>
class Flow : public FlowSequence {
 public:
  using FlowSequence::FlowSequence;

  // One set-up per state; setting another replaces it.
  void on(State s, Action a) { setAction(number(s), std::move(a)); }
  const Action& action(State s) const { return FlowSequence::action(number(s)); }

  void goAndHold(State s) { go(number(s), true); }
  void goAndPlay(State s) { go(number(s), false); }

  State step() const { return static_cast<State>(state()); }

 private:
  static int number(State s) { return static_cast<int>(s); }
};

}  // namespace md
