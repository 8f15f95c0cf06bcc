#pragma once
// The share card's off-screen drawing on SDL: artwork rasterised by SDL2_image, text by
// SDL2_ttf from the embedded faces. It needs no video subsystem and no window.
#include <map>
#include <string>

#include "app/services.h"
#include "platform/sdl/text/font_cache.h"

namespace md::sdl {

// The picture held by a surface, as 8-bit RGBA rows (empty for a null surface).
Picture pictureOf(SDL_Surface* surface);

class CardPainter : public Painter {
 public:
  // Whether text can be drawn: the card's typeface, or at least the body face, opens.
  bool ok();

  Picture copyOf(const std::string& artwork) override;
  // A line wider than its box (at its smallest size) starts at the box's left edge whatever
  // the alignment, as a field that does not wrap shows the beginning of its text; the rest is
  // cut at the edge, or ends in "…" when the box asks for it.
  void drawText(Picture& onto, const std::string& text, const TextBox& box) override;
  void drawTurned(Picture& onto, const std::string& artwork, double degrees, double x, double y) override;
  // Moves on when a face is replaced or a fallback face arrives.
  unsigned revision() const override;

 private:
  // The asset at its own size, rasterised once; the copies handed out never touch it.
  const Picture& asset(const std::string& artwork);

  FontCache fonts_;
  std::map<std::string, Picture> assets_;
};

}  // namespace md::sdl
