#include "stage/flow.h"

namespace md {

FlowSequence::FlowSequence(std::vector<FlowStateDef> states)
    : states_(std::move(states)), actions_(states_.size()) {}

void FlowSequence::start() {
  started_ = true;
  enter(0, 0, false);
}

void FlowSequence::tick() {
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

void FlowSequence::enter(int state, int offset, bool hold) {
  state_ = state;
  offset_ = offset;
  holding_ = hold || (offset == 0 && states_[state].holds);
  ++entered_;
  // A copy: the set-up may replace itself while it runs.
  if (Action a = actions_[state]) a(offset);
}

}  // namespace md
