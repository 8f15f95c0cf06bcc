/*
 * Draws stage frames into a memory surface through SDL's software renderer, which the stage
 * renderer in turn draws with. A failed construction step leaves ok() false, and the drawing
 * methods then return early without touching the stage renderer.
 */
#include "platform/sdl/render/offscreen.h"

#include "platform/sdl/render/picture_files.h"
#include "stage/picture.h"
#include "stage/stage.h"

namespace md::sdl {

OffscreenRenderer::OffscreenRenderer(int width, int height) {
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface_) {
    error_ = std::string("cannot make a surface: ") + SDL_GetError();
    return;
  }
  renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) {
    error_ = std::string("cannot make a software renderer: ") + SDL_GetError();
    return;
  }
  stage_ = std::make_unique<StageRenderer>(renderer_.get());
  box_ = fitStage(width, height, kStageWidth, kStageHeight);
}

const SDL_Surface* OffscreenRenderer::render(const Element& root, Overlays overlays) {
  if (!ok()) return nullptr;
  stage_->draw(root, overlays, box_);
  // SDL may queue draw calls; the flush puts them into the surface before its pixels are read.
  SDL_RenderFlush(renderer_.get());
  return surface_.get();
}

bool OffscreenRenderer::renderIfChanged(const Element& root, Overlays overlays) {
  if (!ok() || !stage_->drawIfChanged(root, overlays, box_)) return false;
  SDL_RenderFlush(renderer_.get());
  return true;
}

bool OffscreenRenderer::savePng(const Element& root, const std::string& path, std::string& error) {
  if (!ok()) {
    error = error_;
    return false;
  }
  render(root);
  std::string png;
  // A failed encoding stops before the file is touched; a refused replacement also returns false.
  return encodePng(surface_.get(), png, error) && replaceFile(path, png, error) == Replaced::Done;
}

}  // namespace md::sdl
