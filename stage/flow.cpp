#include "stage/flow.h"

namespace md {

Flow::Flow(std::vector<FlowStateDef> states) : states_(std::move(states)), actions_(states_.size()) {}

int Flow::indexOf(std::string_view label) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].label == label) return static_cast<int>(i);
  return -1;
}

void Flow::addAction(std::string_view label, Action action) {
  int i = indexOf(label);
  if (i >= 0) actions_[i].push_back(std::move(action));
}

const std::string& Flow::label() const { return states_[state_].label; }

void Flow::start() {
  started_ = true;
  enter(0, 0, false);
}

void Flow::tick() {
  if (!started_ || holding_) return;
  int next = offset_ + 1;
  if (next < states_[state_].length) {
    enter(state_, next, false);
  } else if (state_ + 1 < static_cast<int>(states_.size())) {
    enter(state_ + 1, 0, false);
  } else {
    holding_ = true;  // the end of the sequence holds
  }
}

void Flow::goAndHold(std::string_view label) {
  if (int i = indexOf(label); i >= 0) enter(i, 0, true);
}

void Flow::goAndPlay(std::string_view label) {
  if (int i = indexOf(label); i >= 0) enter(i, 0, false);
}

void Flow::enter(int state, int offset, bool hold) {
  state_ = state;
  offset_ = offset;
  holding_ = hold || (offset == 0 && states_[state].holds);
  ++entered_;
  // A set-up may move the flow again; that move then stands.
  long mine = entered_;
  for (std::size_t i = 0; i < actions_[state].size() && entered_ == mine; ++i) {
    Action a = actions_[state][i];
    a(offset);
  }
}

}  // namespace md
