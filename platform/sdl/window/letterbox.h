#pragma once
// The stage scaled to fit a window and centred, with bars on the two spare sides.
// Pure arithmetic, so both directions can be checked without a window.

namespace md::sdl {

struct Letterbox {
  double scale = 1;           // window pixels per stage pixel
  double left = 0, top = 0;   // where the stage's corner lands in the window
  double width = 0, height = 0;  // the stage's size in window pixels

  bool operator==(const Letterbox&) const = default;
  void toStage(double wx, double wy, double& sx, double& sy) const;
  void toWindow(double sx, double sy, double& wx, double& wy) const;
};

// Window pixels from (left, top) up to but not including (right, bottom).
struct PixelSpan {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The pixels the stage covers wholly, which are all a frame draws on. A pixel at the edge
// that the stage covers only in part stays black with the bar: drawn, it would show a
// sliver of what waits just off the stage (the doors, the neighbouring pages).
PixelSpan wholePixels(const Letterbox& box);

// The largest uniform scale at which a stage of stageW x stageH fits windowW x windowH.
Letterbox fitStage(double windowW, double windowH, double stageW, double stageH);

}  // namespace md::sdl
