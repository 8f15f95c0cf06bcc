/*
 * Draws a stage into a memory surface with SDL's software renderer, so no window is needed, and
 * writes pictures as PNG files. The constructor builds the surface, the renderer over it and the
 * stage on top, in that order, and stops at the first failure with a text in error_. The drawing
 * methods check ok() before they use any of these.
 */
#include "platform/sdl/offscreen.h"

#include <SDL_image.h>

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

// The surface stays owned by this object and the next draw overwrites it, so a caller that keeps
// the image must copy it.
const SDL_Surface* OffscreenRenderer::render(const Element& root, const AdsView& ads) {
  if (!ok()) return nullptr;
  stage_->draw(root, ads, box_);
  // SDL may queue draw commands; the flush carries them out, so the surface holds the finished
  // picture.
  SDL_RenderFlush(renderer_.get());
  return surface_.get();
}

bool OffscreenRenderer::renderIfChanged(const Element& root, const AdsView& ads) {
  return ok() && stage_->drawIfChanged(root, ads, box_);
}

bool OffscreenRenderer::savePng(const Element& root, const std::string& path, std::string& error) {
  if (!ok()) {
    error = error_;
    return false;
  }
  render(root);
  if (IMG_SavePNG(surface_.get(), path.c_str()) != 0) {
    error = "cannot write '" + path + "': " + IMG_GetError();
    return false;
  }
  return true;
}

bool savePicturePng(const Picture& picture, const std::string& path, std::string& error) {
  // Four bytes a pixel with no row padding, matching the pitch of width * 4 below.
  if (picture.empty() || picture.rgba.size() < static_cast<std::size_t>(picture.width) * picture.height * 4) {
    error = "the picture is empty";
    return false;
  }
  // SDL only reads the pixels here; the cast does not let it write them.
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), picture.width,
                                                  picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!s) {
    error = std::string("cannot wrap the picture: ") + SDL_GetError();
    return false;
  }
  if (IMG_SavePNG(s.get(), path.c_str()) != 0) {
    error = "cannot write '" + path + "': " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace md::sdl
