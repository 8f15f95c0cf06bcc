#pragma once
// The gauge on the main screen: the face with its printed scale, the needle, the score with
// its percent sign, the four bubbles, and the name lines that the reveal fills for the
// results header.
#include <array>
#include <string>

#include "stage/element_ref.h"

namespace md {

// The needle turns 189 degrees for a score of 100, 1.89 per point.
inline constexpr double kNeedleDegreesFor100 = 189;
inline constexpr double kNeedleDegreesPerPoint = kNeedleDegreesFor100 / 100;
inline constexpr int kBubbleCount = 4;

struct GaugeParts {
  ElementRef face;
  ElementRef needle;
  ElementRef score;
  ElementRef percentSign;
  std::array<ElementRef, kBubbleCount> bubbles{};
  std::array<ElementRef, 2> nameLines{};
  // Shown while the reveal runs: it takes every touch meant for the main screen.
  ElementRef guard;
};

// Builds the gauge on a fresh main layer, in the skin's ink where text stands on the backdrop.
GaugeParts buildGauge(Element& mainLayer, const std::string& skin);

// Where a scale number stands about the needle's pivot: 0 points straight left, and the
// scale runs clockwise (screen y down).
struct ScalePoint {
  double x, y;
};
ScalePoint scalePoint(double percent, double radius);

}  // namespace md
