/*
 * Paints the share sheet back to front: a dimming wash, the brass-rimmed sheet, the card, the text
 * and, when offered, the button, so later calls cover earlier ones. Rectangles stay in stage units
 * until the letterbox turns them into window pixels just before SDL is called. The card's texture
 * is kept between draws and remade when the panel's version changes. It belongs to the renderer
 * given at construction, so a painter serves that renderer alone.
 */
#include "platform/desktop/share_panel_painter.h"

#include <cmath>

namespace md::sdl {
namespace {

constexpr std::uint32_t kSheetInk = 0x2A1A08, kBrass = 0xB5893B, kLight = 0xFFF6E0, kButtonFace = 0x5C3F12;
constexpr double kRim = 6;

SDL_Rect inWindow(const StageRect& r, const Letterbox& box) {
  double l, t, rr, b;
  box.toWindow(r.left, r.top, l, t);
  box.toWindow(r.left + r.width, r.top + r.height, rr, b);
  return {static_cast<int>(std::lround(l)), static_cast<int>(std::lround(t)), static_cast<int>(std::lround(rr - l)),
          static_cast<int>(std::lround(b - t))};
}

StageRect inset(const StageRect& r, double by) { return {r.left + by, r.top + by, r.width - 2 * by, r.height - 2 * by}; }

}  // namespace

void SharePanelPainter::fill(const StageRect& r, std::uint32_t rgb, Uint8 alpha, const Letterbox& box) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb),
                         alpha);
  const SDL_Rect at = inWindow(r, box);
  SDL_RenderFillRect(renderer_, &at);
}

void SharePanelPainter::text(const std::string& s, const StageRect& r, const TextStyle& style, const Letterbox& box) {
  TextRequest request;
  request.text = s;
  request.style = style;
  request.boxWidth = r.width;
  request.boxHeight = r.height;
  // Painted at the letterbox scale, the image is already in window pixels; it is copied below at
  // its own size, since stretching it to the box would blur the letters.
  const TextImage image = painter_.paint(request, box.scale);
  if (!image.texture) return;
  const SDL_Rect at = inWindow(r, box);
  const SDL_Rect size{at.x, at.y, image.width, image.height};
  SDL_RenderCopy(renderer_, image.texture.get(), nullptr, &size);
}

void SharePanelPainter::draw(const SharePanel& panel, const Letterbox& box) {
  if (!panel.visible()) return;
  fill({0, 0, 960, 1704}, 0x000000, 150, box);
  fill(SharePanel::kSheet, kBrass, 255, box);
  fill(inset(SharePanel::kSheet, kRim), kSheetInk, 250, box);

  const Picture& card = panel.card();
  // A card that is empty or failed to become a texture leaves card_ null, so this block runs again
  // at the next draw even when the version is unchanged.
  if (cardVersion_ != panel.version() || !card_) {
    card_.reset();
    if (!card.empty()) {
      // The surface borrows the card's pixels without copying them, at 4 bytes a pixel; the
      // texture takes its own copy before the surface goes.
      SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(card.rgba.data()), card.width,
                                                      card.height, 32, card.width * 4, SDL_PIXELFORMAT_RGBA32));
      if (s) card_.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
    }
    cardVersion_ = panel.version();
  }
  if (card_) {
    const SDL_Rect at = inWindow(SharePanel::kCard, box);
    SDL_RenderCopy(renderer_, card_.get(), nullptr, &at);
  }

  std::string body;
  // The break goes before a line, and not while body is still empty: "a", "b" gives "a\nb" with no
  // trailing break.
  for (const std::string& line : panel.lines()) body += (body.empty() ? "" : "\n") + line;
  TextStyle lines;
  lines.font = "body";
  lines.size = 30;
  lines.minSize = 18;
  lines.color = kLight;
  lines.align = Align::Center;
  lines.wrap = true;
  lines.ellipsis = true;
  text(body, SharePanel::kText, lines, box);

  if (panel.offersFolder()) {
    fill(SharePanel::kButton, kBrass, 255, box);
    fill(inset(SharePanel::kButton, kRim), kButtonFace, 255, box);
    TextStyle label = lines;
    label.font = "condensed-bold";
    label.size = 34;
    label.letterSpacing = 2;
    label.wrap = false;
    text(panel.buttonLabel(), inset(SharePanel::kButton, 14), label, box);
  }
  TextStyle hint = lines;
  hint.size = 24;
  hint.color = kBrass;
  text(panel.closeHint(), SharePanel::kHint, hint, box);
}

}  // namespace md::sdl
