/*
 * Paints text and artwork into pictures in memory. Surfaces from the SVG rasteriser and the font
 * renderer pass through pictureOf into plain RGBA rows, and drawOver then lays them on the target.
 * Artwork is kept after its first use, while text is measured, fitted and rendered on each call. A
 * missing font or asset leaves the target as it was.
 */
#include "platform/sdl/card/card_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "content/resources.h"
#include "platform/sdl/artwork/artwork_cache.h"
#include "platform/sdl/card/card_compositing.h"
#include "platform/sdl/text/line_ink.h"
#include "platform/sdl/text/text_layout.h"
#include "platform/sdl/text/fallback_faces.h"
#include "platform/sdl/text/font_faces.h"
#include "platform/sdl/text/typeset.h"

namespace md::sdl {

// The surface is only read and still belongs to the caller. A failed conversion or lock also gives
// an empty picture, which drawOver ignores.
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
  // Rows are copied one at a time because the surface's pitch may be wider than its pixels, while
  // the picture's rows are packed.
  for (int y = 0; y < out.height; ++y) std::memcpy(&out.rgba[y * row], pixels + static_cast<std::size_t>(y) * rgba->pitch, row);
  SDL_UnlockSurface(rgba.get());
  return out;
}

bool CardPainter::ok() { return fonts_.get("card", 30) != nullptr; }

// A failure is remembered too, as an empty picture, so a missing asset is not looked up again. The
// reference stays good while other assets are added, since map entries do not move.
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

// Works in a fixed order: split into lines, choose one size for the whole block, shorten if asked,
// render every line, then place them, because the line tops depend on the ink of all lines.
void CardPainter::drawText(Picture& onto, const std::string& text, const TextBox& box) {
  // Without a minSize the text never shrinks, and a minSize above size is brought down to it.
  const int smallest = box.minSize > 0 ? std::min(box.minSize, box.size) : box.size;
  TTF_Font* font = fonts_.get(box.font, smallest);
  if (!font || box.width <= 0 || box.height <= 0) return;
  // Only lines that start inside the box can show, and of each only as many characters as
  // its width could hold: a name of any length costs what the card shows.
  const int fewestPixels = std::max(1, TTF_FontLineSkip(font) + box.lineSpacing);
  const std::size_t maxLines = static_cast<std::size_t>(box.height / fewestPixels) + 1;
  std::vector<std::string> lines;
  for (std::string_view rest = text; lines.size() < maxLines;) {
    const std::size_t end = rest.find('\n');
    lines.push_back(drawableText(rest.substr(0, end), static_cast<std::size_t>(box.width) + 1));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }

  // The largest size at which every line fits the width.
  int size = box.size;
  const auto allFit = [&](const Typeset& t) {
    return std::all_of(lines.begin(), lines.end(), [&](const std::string& l) { return t.width(l) <= box.width; });
  };
  // The smallest size is taken without being tested, so a line may still be too wide there. From
  // 40 down to 38, only 40 and 39 are tried.
  for (; size > smallest; --size)
    if (const Typeset t(fonts_, box.font, size); t.ok() && allFit(t)) break;
  const Typeset type(fonts_, box.font, size);
  if (!type.ok()) return;
  if (box.ellipsis) {
    const Measure width = [&type](std::string_view s) { return type.width(s); };
    for (std::string& l : lines) l = ellipsized(l, box.width, width);
  }

  // The colour is packed as 0xRRGGBB, each cast keeping the low byte: 0x336699 gives 0x33, 0x66
  // and 0x99.
  const SDL_Color ink{static_cast<Uint8>(box.color >> 16), static_cast<Uint8>(box.color >> 8),
                      static_cast<Uint8>(box.color), 255};
  const PixelRect clip{box.left, box.top, box.left + box.width, box.top + box.height};
  // Spacing scales with the text, so a shrunk block keeps its proportions.
  const int spacing = size == box.size ? box.lineSpacing : static_cast<int>(std::lround(box.lineSpacing * double(size) / box.size));
  std::vector<Picture> drawn;
  std::vector<LineInk> inks;
  for (const std::string& line : lines) {
    SurfacePtr glyphs = type.render(line, ink);
    // Every ink of a card line keeps clear, the letters' as well as the marks'.
    inks.push_back(LineInk{box.lineClearance > 0 ? inkRows(glyphs.get()) : InkRows{}, InkRows{}});
    // A picture is stored even for a line with nothing to draw, so that lines, drawn and tops
    // share one index.
    drawn.push_back(pictureOf(glyphs.get()));
  }
  const std::vector<double> tops = clearedLineTops(inks, type.lineSkip() + spacing, box.lineClearance);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int top = box.top + static_cast<int>(tops[i]);
    if (top >= clip.bottom) break;
    if (drawn[i].empty()) continue;
    const Picture& line = drawn[i];
    // In a box 200 wide, a line of 150 moves 50 to the right, or 25 when centred. Whole-pixel
    // positions keep the glyphs sharp.
    int left = box.left;
    if (line.width < box.width && box.align == Align::Right) left += box.width - line.width;
    if (line.width < box.width && box.align == Align::Center) left += (box.width - line.width) / 2;
    drawOver(onto, line, Placement{0, 0, 0, static_cast<double>(left), static_cast<double>(top)}, clip);
  }
}

// The artwork's centre lands on (x, y). An unturned picture of odd width, say 5, has its centre at
// 2.5, so a whole x would blur it across neighbouring pixels, and x + 0.5 would not.
void CardPainter::drawTurned(Picture& onto, const std::string& artwork, double degrees, double x, double y) {
  const Picture& art = asset(artwork);
  if (art.empty()) return;
  drawOver(onto, art, Placement{art.width / 2.0, art.height / 2.0, degrees, x, y},
           PixelRect{0, 0, onto.width, onto.height});
}

// A rise in either count changes the sum, so callers need to compare only one number.
unsigned CardPainter::revision() const { return faceGeneration() + fallbackGeneration(); }

}  // namespace md::sdl
