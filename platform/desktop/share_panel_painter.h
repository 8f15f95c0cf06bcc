#pragma once
// Draws the share sheet over a frame the stage renderer has drawn: the app dimmed, the
// sheet with the card, its lines and the open-folder button.
#include <cstdint>

#include "platform/sdl/text/font_cache.h"
#include "platform/sdl/window/letterbox.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/desktop/share_panel.h"
#include "platform/sdl/text/text_painter.h"

namespace md::sdl {

class SharePanelPainter {
 public:
  explicit SharePanelPainter(SDL_Renderer* renderer) : renderer_(renderer), painter_(renderer, fonts_) {}

  void draw(const SharePanel& panel, const Letterbox& box);

 private:
  void fill(const StageRect& r, std::uint32_t rgb, Uint8 alpha, const Letterbox& box);
  void text(const std::string& s, const StageRect& r, const TextStyle& style, const Letterbox& box);

  SDL_Renderer* renderer_;
  FontCache fonts_;
  TextPainter painter_;
  TexturePtr card_;
  std::uint64_t cardVersion_ = ~std::uint64_t{0};
};

}  // namespace md::sdl
