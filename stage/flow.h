#pragma once
// The fixed sequence of display steps. Some steps carry a state label; entering a step
// runs its set-up once; a step then holds or plays on into the next step with the tick.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace md {

struct FlowStateDef {
  std::string label;
  int length = 1;      // steps
  bool holds = false;  // holds after entering its first step
};

class Flow {
 public:
  using Action = std::function<void(int offset)>;

  explicit Flow(std::vector<FlowStateDef> states);

  // Adds a set-up that runs on entering each step of the state (offset from its first
  // step). Set-ups run in the order they were added; once one moves the flow, the rest of
  // that step's set-ups are skipped.
  void addAction(std::string_view label, Action action);

  // Enters the very first step.
  void start();
  // Plays on by one step unless holding.
  void tick();

  // Both moves enter the target at once: its set-up runs inside the call.
  void goAndHold(std::string_view label);
  void goAndPlay(std::string_view label);

  const std::string& label() const;  // the state of the current step
  int offset() const { return offset_; }
  bool holding() const { return holding_; }
  bool started() const { return started_; }
  bool has(std::string_view label) const { return indexOf(label) >= 0; }
  // Steps entered since start; a test's clock.
  long stepsEntered() const { return entered_; }

 private:
  int indexOf(std::string_view label) const;
  void enter(int state, int offset, bool hold);

  std::vector<FlowStateDef> states_;
  std::vector<std::vector<Action>> actions_;
  int state_ = 0;
  int offset_ = 0;
  bool holding_ = false;
  bool started_ = false;
  long entered_ = 0;
};

}  // namespace md
