#pragma once
// Puts the frames the stage renderer draws on the screen, sending only what changed. The
// software renderer draws into the window's own surface, which keeps the last frame, so
// only the changed rectangle is sent. An accelerated renderer's screen is not kept from
// one present to the next, so on the desktop the stage is drawn into a canvas texture that
// is, and the canvas is copied whole, which costs the graphics hardware, not the processor.
// In a browser a page's canvas keeps showing its last frame until it is drawn again, and
// binding a texture as the target waits on WebGL's framebuffer check at every frame, so a
// changed frame is drawn whole, straight on the screen.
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
  // Whether the screen holds the last frame, so that a frame may be drawn over it only
  // where it changed; else every frame drawn is drawn whole.
  bool keepsFrame() const { return !direct_; }
  // Shows the frame just drawn: `changed` is what it changed; `whole` when it drew it all.
  void present(const SDL_Rect& changed, bool whole);
  // The renderer lost its textures.
  void dropCanvas() { canvas_.reset(); }

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool software_ = false;
  bool direct_ = false;  // no canvas: each frame is drawn whole on the screen
  TexturePtr canvas_;
  int canvasW_ = 0, canvasH_ = 0;
  bool canvasFailed_ = false;
};

}  // namespace md::sdl
