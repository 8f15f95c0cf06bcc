/*
 * Brings frames to the screen by one of three routes: the window's own surface, a canvas texture,
 * or straight onto the screen. prepare() must run before the drawing, since it binds the canvas
 * that present() later unbinds and copies.
 */
#include "platform/sdl/window/frame_presenter.h"

namespace md::sdl {

int screenPixelSize(SDL_Renderer* renderer, int* w, int* h) {
  SDL_Texture* bound = SDL_GetRenderTarget(renderer);
  if (bound) SDL_SetRenderTarget(renderer, nullptr);
  const int result = SDL_GetRendererOutputSize(renderer, w, h);
  if (bound) SDL_SetRenderTarget(renderer, bound);
  return result;
}

FramePresenter::FramePresenter(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
#ifdef __EMSCRIPTEN__
  direct_ = !software_;
#endif
}

bool FramePresenter::prepare() {
  if (software_ || direct_ || canvasFailed_) return true;
  int w = 0, h = 0;
  if (screenPixelSize(renderer_, &w, &h) != 0) return true;
  bool fresh = false;
  if (!canvas_ || w != canvasW_ || h != canvasH_) {
    // The reset below destroys the old canvas, which may still be the bound target.
    SDL_SetRenderTarget(renderer_, nullptr);
    canvas_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    // Without a canvas every frame is drawn whole, straight on the screen.
    if (!canvas_) {
      // Neither flag is cleared again, so later frames don't retry and keepsFrame() stays false.
      canvasFailed_ = direct_ = true;
      return false;
    }
    canvasW_ = w, canvasH_ = h;
    fresh = true;
  }
  SDL_SetRenderTarget(renderer_, canvas_.get());
  return !fresh;
}

void FramePresenter::present(const SDL_Rect& changed, bool whole) {
  if (software_) {
    // SDL may still hold queued draw calls; they must reach the surface before it is sent.
    SDL_RenderFlush(renderer_);
    if (whole) {
      SDL_UpdateWindowSurface(window_);
    } else if (changed.w > 0) {
      SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
    }
    return;
  }
  if (canvas_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    // Canvas pixels replace the screen's, whatever their alpha.
    SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, canvas_.get(), nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace md::sdl
