#pragma once
// Puts the frames the stage renderer draws on the screen, sending only what changed. The
// software renderer draws into the window's own surface, which keeps the last frame, so
// only the changed rectangle is sent. An accelerated renderer's screen is not kept from
// one present to the next, so the stage is drawn into a canvas texture that is, and the
// canvas is copied whole, which costs the graphics hardware, not the processor.
#include <SDL.h>

#include "platform/sdl/sdl_handles.h"

namespace md::sdl {

// The size in pixels of the window the renderer draws on, as SDL_GetRendererOutputSize gives
// it, but whatever target is bound: SDL answers with the bound target's size instead, and the
// canvas stays bound between frames, so a resized window would keep the old size.
int screenPixelSize(SDL_Renderer* renderer, int* w, int* h);

class FramePresenter {
 public:
  FramePresenter(SDL_Window* window, SDL_Renderer* renderer);

  // Before a frame may be drawn: the renderer draws into the canvas, at the output's size.
  // False when the canvas was made afresh, so the next frame must be drawn whole.
  bool prepare();
  // Shows the frame just drawn: `changed` is what it changed; `whole` when it drew it all.
  void present(const SDL_Rect& changed, bool whole);
  // The renderer lost its textures.
  void dropCanvas() { canvas_.reset(); }

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool software_ = false;
  TexturePtr canvas_;
  int canvasW_ = 0, canvasH_ = 0;
  bool canvasFailed_ = false;
};

}  // namespace md::sdl
