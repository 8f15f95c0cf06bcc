#pragma once
// The renderer without a window: the stage drawn by the software renderer into a surface,
// for screenshots on machines with no display. Keeps its caches across frames.
#include <string>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/render/stage_renderer.h"

namespace md {
class Element;
}

namespace md::sdl {

class OffscreenRenderer {
 public:
  OffscreenRenderer(int width, int height);
  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }

  // Draws a frame of the stage (and what the overlays draw into it) and returns the
  // surface it is in.
  const SDL_Surface* render(const Element& root, Overlays overlays = {});
  // Draws only when something changed since the last frame; true when it did.
  bool renderIfChanged(const Element& root, Overlays overlays = {});
  // Draws a frame and writes it whole as a PNG file at `path`, replacing a file there.
  bool savePng(const Element& root, const std::string& path, std::string& error);

  StageRenderer& stageRenderer() { return *stage_; }
  const SDL_Surface* surface() const { return surface_.get(); }

 private:
  SurfacePtr surface_;
  RendererPtr renderer_;
  std::unique_ptr<StageRenderer> stage_;
  Letterbox box_;
  std::string error_;
};

}  // namespace md::sdl
