#include "platform/sdl/window/letterbox.h"

#include <algorithm>
#include <cmath>

namespace md::sdl {

Letterbox fitStage(double windowW, double windowH, double stageW, double stageH) {
  Letterbox b;
  if (windowW <= 0 || windowH <= 0 || stageW <= 0 || stageH <= 0) return b;
  b.scale = std::min(windowW / stageW, windowH / stageH);
  b.width = stageW * b.scale;
  b.height = stageH * b.scale;
  b.left = (windowW - b.width) / 2;
  b.top = (windowH - b.height) / 2;
  return b;
}

PixelSpan wholePixels(const Letterbox& box) {
  // Within a millionth of a pixel is on it: a stage that fills the window exactly must not
  // lose a row to rounding.
  constexpr double kSlack = 1e-6;
  PixelSpan s;
  s.left = static_cast<int>(std::ceil(box.left - kSlack));
  s.top = static_cast<int>(std::ceil(box.top - kSlack));
  s.right = std::max(s.left, static_cast<int>(std::floor(box.left + box.width + kSlack)));
  s.bottom = std::max(s.top, static_cast<int>(std::floor(box.top + box.height + kSlack)));
  return s;
}

void Letterbox::toStage(double wx, double wy, double& sx, double& sy) const {
  sx = (wx - left) / scale;
  sy = (wy - top) / scale;
}

void Letterbox::toWindow(double sx, double sy, double& wx, double& wy) const {
  wx = left + sx * scale;
  wy = top + sy * scale;
}

}  // namespace md::sdl
