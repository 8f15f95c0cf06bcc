#pragma once
// The texts the reveal leaves on the main screen for the results header to take over: the
// name lines and the score with its sign from the gauge, the date lines from the entry. The
// reveal fills this at every start; the results header takes each element once, so what it
// holds never outlives the layer that owns it.
#include <array>
#include <utility>

#include "stage/element_ref.h"

namespace md {

struct RevealedTexts {
  std::array<ElementRef, 2> nameLines{};  // namelines1 / namelines2
  std::array<ElementRef, 2> dateLines{};  // date1 / date2
  ElementRef score;
  ElementRef percentSign;

  // The element in a slot, which the slot then no longer holds.
  static Element* take(ElementRef& slot) { return std::exchange(slot, nullptr); }
};

}  // namespace md
