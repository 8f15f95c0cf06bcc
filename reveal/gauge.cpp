/*
 * Builds the main screen's gauge on a layer and returns references to its parts. The scale numbers
 * are children of the face, set out by scalePoint, while the other parts hang directly on the
 * layer. Score, percent sign, bubbles, name lines and guard start hidden, so a fresh gauge shows
 * just the face and needle until the holder of the GaugeParts reveals more.
 */
#include "reveal/gauge.h"

#include <cmath>
#include <numbers>

#include "app/hints.h"
#include "app/ink.h"
#include "app/layout.h"

namespace md {
namespace {

constexpr std::uint32_t kScaleInk = kDarkInk;  // dark print on the cream face

void buildScale(Element& face) {
  for (int percent = 0; percent <= 100; percent += 10) {
    const ScalePoint p = scalePoint(percent, layout::kGaugeNumberRadius);
    addText(face, "scale" + std::to_string(percent), {p.x, p.y, layout::kGaugeNumberW, layout::kGaugeNumberH},
            textStyle("condensed-bold", 30, kScaleInk), std::to_string(percent));
  }
}

}  // namespace

// Uses the needle's own degrees per point, so the numbers and the needle agree. At 50 the angle is
// 94.5 degrees, just right of the top; at 100 it is 189, on the right and about 0.16 of the radius
// below the pivot.
ScalePoint scalePoint(double percent, double radius) {
  const double a = percent * kNeedleDegreesPerPoint * std::numbers::pi / 180;
  return {-radius * std::cos(a), -radius * std::sin(a)};
}

GaugeParts buildGauge(Element& layer, const std::string& skin) {
  GaugeParts g;
  Element& face = addPlaced(layer, "gauge", layout::kGauge);
  face.artwork = "gauge";
  face.anchorX = layout::kGaugeAnchorX;
  face.anchorY = layout::kGaugeAnchorY;
  buildScale(face);
  g.face = &face;

  Element& needle = addPlaced(layer, "flecha", layout::kNeedle);
  needle.artwork = "flecha";
  needle.anchorX = layout::kNeedleAnchorX;
  needle.anchorY = layout::kNeedleAnchorY;
  g.needle = &needle;

  // These texts stand on the backdrop, so their ink follows the skin, unlike the scale's fixed ink
  // on the face.
  const std::uint32_t ink = inkOnBackdrop(skin);
  TextStyle scoreStyle = textStyle("display", 120, ink);
  scoreStyle.letterSpacing = 4;
  g.score = &addText(layer, "score", layout::kScore, scoreStyle);
  g.percentSign = &addText(layer, "percentsign", layout::kPercentSign, textStyle("display", 64, ink), "%");
  g.score->visible = false;
  g.percentSign->visible = false;

  for (int i = 0; i < kBubbleCount; ++i) {
    Element& b = addPlaced(layer, "burbuja" + std::to_string(i + 1),
                           {layout::kBubbleFirstX + i * layout::kBubbleStep, layout::kBubbleY, layout::kBubbleSize,
                            layout::kBubbleSize});
    b.artwork = "bubble";
    b.look = "off";
    b.visible = false;
    g.bubbles[static_cast<std::size_t>(i)] = &b;
  }

  TextStyle lines = textStyle("display", 40, ink);
  lines.letterSpacing = 2;
  lines.lineSpacing = -6;
  lines.minSize = 22;
  const layout::Spot spots[2] = {layout::kNameLines1, layout::kNameLines2};
  for (int p = 0; p < 2; ++p) {
    Element& l = addText(layer, "namelines" + std::to_string(p + 1), spots[p], lines);
    l.visible = false;
    g.nameLines[static_cast<std::size_t>(p)] = &l;
  }

  // Must start hidden: while visible it takes the touches meant for the main screen.
  Element& guard = addPlaced(layer, "revealguard", layout::kCover);
  guard.visible = false;
  g.guard = &guard;
  return g;
}

}  // namespace md
