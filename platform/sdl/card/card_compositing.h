#pragma once
// Drawing one RGBA picture over another under a turn and a shift, with a clip: the pixel
// work of the share card, kept apart from SDL so it can be checked exactly.
#include "stage/picture.h"

namespace md::sdl {

// Where a source picture goes: its point (originX, originY) lands on (x, y), and the
// picture is turned `degrees` clockwise about that point.
struct Placement {
  double originX = 0, originY = 0;
  double degrees = 0;
  double x = 0, y = 0;
};

// A pixel rectangle, right and bottom exclusive.
struct PixelRect {
  int left, top, right, bottom;
};

// Draws `src` over `dst` ("source over", anti-aliased by bilinear sampling) only inside
// `clip`. With no turn and whole-pixel positions the pixels are copied exactly.
void drawOver(Picture& dst, const Picture& src, const Placement& where, PixelRect clip);

}  // namespace md::sdl
