/*
 * Paints text and artwork into pictures in memory, each line of text at the one size its box asks
 * for. Rendered surfaces become RGBA rows in pictureOf, and drawOver puts them on the target
 * inside a clip. Artwork is rasterised on first use and then reused by both copying and turned
 * drawing.
 */
#include "platform/sdl/card_painter.h"

#include <cstring>
#include <string_view>

#include "content/resources.h"
#include "platform/sdl/artwork_cache.h"
#include "platform/sdl/card_compositing.h"

namespace md::sdl {

// RGBA32 means the bytes lie in the order R, G, B, A on any machine, which a packed 32-bit format
// would not promise.
Picture pictureOf(SDL_Surface* surface) {
  Picture out;
  if (!surface) return out;
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba || SDL_LockSurface(rgba.get()) != 0) return out;
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  const std::size_t row = static_cast<std::size_t>(out.width) * 4;
  for (int y = 0; y < out.height; ++y) std::memcpy(&out.rgba[y * row], pixels + static_cast<std::size_t>(y) * rgba->pitch, row);
  SDL_UnlockSurface(rgba.get());
  return out;
}

bool CardPainter::ok() { return fonts_.get("Americana_BT", 30) != nullptr; }

// An asset that cannot be loaded is stored as an empty picture, so later calls neither search nor
// rasterise again.
const Picture& CardPainter::asset(const std::string& artwork) {
  auto it = assets_.find(artwork);
  if (it == assets_.end()) {
    Picture picture;
    if (auto svg = embeddedResource("assets/" + artwork + ".svg")) picture = pictureOf(rasteriseSvg(*svg, 0, 0).get());
    it = assets_.emplace(artwork, std::move(picture)).first;
  }
  return it->second;
}

Picture CardPainter::copyOf(const std::string& artwork) { return asset(artwork); }

// Text is neither wrapped nor shrunk: only a newline starts a new line, and whatever passes the
// box is cut by the clip.
void CardPainter::drawText(Picture& onto, const std::string& text, const TextBox& box) {
  TTF_Font* font = fonts_.get(box.font, box.size);
  if (!font) return;
  const SDL_Color ink{static_cast<Uint8>(box.color >> 16), static_cast<Uint8>(box.color >> 8),
                      static_cast<Uint8>(box.color), 255};
  const PixelRect clip{box.left, box.top, box.left + box.width, box.top + box.height};
  const int advance = TTF_FontLineSkip(font) + box.lineSpacing;
  std::string_view rest = text;
  // The line number counts blank lines as well, so an empty line leaves its full gap. With an
  // advance of 30, the text after one blank line starts 60 below the first.
  for (int lineNo = 0;; ++lineNo) {
    const std::size_t end = rest.find('\n');
    const std::string line(rest.substr(0, end));
    const int top = box.top + lineNo * advance;
    // Blank lines are not rendered, since SDL_ttf gives no surface for text without width.
    if (!line.empty() && top < clip.bottom) {
      const Picture drawn = pictureOf(SurfacePtr(TTF_RenderUTF8_Blended(font, line.c_str(), ink)).get());
      // A line as wide as the box or wider stays at the left edge, so its beginning is what shows.
      int left = box.left;
      if (drawn.width < box.width && box.align == Align::Right) left += box.width - drawn.width;
      if (drawn.width < box.width && box.align == Align::Center) left += (box.width - drawn.width) / 2;
      drawOver(onto, drawn, Placement{0, 0, 0, static_cast<double>(left), static_cast<double>(top)}, clip);
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
}

// The pivot is the middle of the artwork and lands on (x, y), so changing the angle alone spins it
// in place.
void CardPainter::drawTurned(Picture& onto, const std::string& artwork, double degrees, double x, double y) {
  const Picture& art = asset(artwork);
  if (art.empty()) return;
  drawOver(onto, art, Placement{art.width / 2.0, art.height / 2.0, degrees, x, y},
           PixelRect{0, 0, onto.width, onto.height});
}

}  // namespace md::sdl
