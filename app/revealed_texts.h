#pragma once
// The texts the reveal leaves on the main screen for the results header to take over: the
// name lines and the score with its sign from the gauge, the date lines from the entry. The
// reveal fills this at every start; the results header takes each element once, so what it
// holds never outlives the layer that owns it.
#include <array>
#include <utility>

#include "stage/element.h"

namespace md {

struct RevealedTexts {
  std::array<Element*, 2> nameLines{};  // namelines1 / namelines2
  std::array<Element*, 2> dateLines{};  // date1 / date2
  Element* score = nullptr;
  Element* percentSign = nullptr;

  // The element in a slot, which the slot then no longer holds.
  static Element* take(Element*& slot) { return std::exchange(slot, nullptr); }
};

}  // namespace md
