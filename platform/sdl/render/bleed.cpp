#include "platform/sdl/render/bleed.h"

#include <algorithm>
#include <cmath>

namespace md::sdl {
namespace {

// A backdrop covers at least this share of the stage's edge (a door leaf covers half).
constexpr double kBackdropShare = 0.4;
// Within this many pixels of the stage's edge a picture rests against it (a picture made
// for the window's size is copied at its whole pixel size, a little off the stage's own).
constexpr double kRests = 2;

// A picture drawn whole and upright; a translucent one (the menu's veil) blends over the
// bleed of those beneath, as it does over them on the stage.
bool backdrop(const DrawItem& i) { return i.texture && i.alpha == 255 && i.angle == 0; }

struct Span {
  int from = 0, to = 0;
};

bool same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// The strip of a picture's bleed band that lands on `target`, cut to the band; false when
// none of it does. The renderer drops a copy's fractions, and so the picture's corner too.
bool fromBand(const DrawItem& i, const SDL_Rect& band, SDL_Rect target, BleedStrip& s) {
  SDL_Rect source{target.x - static_cast<int>(i.rect.x) - band.x, target.y - static_cast<int>(i.rect.y) - band.y,
                  target.w, target.h};
  const int cutLeft = std::max(0, -source.x), cutTop = std::max(0, -source.y);
  source.x += cutLeft, target.x += cutLeft, source.w -= cutLeft;
  source.y += cutTop, target.y += cutTop, source.h -= cutTop;
  source.w = std::min(source.w, band.w - source.x);
  source.h = std::min(source.h, band.h - source.y);
  if (source.w <= 0 || source.h <= 0) return false;
  target.w = source.w;
  target.h = source.h;
  s.source = source;
  s.target = target;
  return true;
}

}  // namespace

bool BleedStrip::operator==(const BleedStrip& o) const {
  return texture == o.texture && blend == o.blend && same(source, o.source) && same(target, o.target);
}

std::vector<SDL_Rect> roomBeyond(const SDL_Rect& stage, int windowW, int windowH) {
  std::vector<SDL_Rect> out;
  const int right = stage.x + stage.w, bottom = stage.y + stage.h;
  if (stage.y > 0) out.push_back({0, 0, windowW, stage.y});
  if (bottom < windowH) out.push_back({0, bottom, windowW, windowH - bottom});
  if (stage.x > 0) out.push_back({0, stage.y, stage.x, stage.h});
  if (right < windowW) out.push_back({right, stage.y, windowW - right, stage.h});
  return out;
}

std::vector<BleedStrip> bleedStrips(const std::vector<DrawItem>& items, const SDL_Rect& stage, int windowW,
                                    int windowH, void (*textureSize)(SDL_Texture*, int& w, int& h),
                                    const BleedArt& art) {
  std::vector<BleedStrip> out;
  if (stage.w <= 0 || stage.h <= 0) return out;
  const int right = stage.x + stage.w, bottom = stage.y + stage.h;
  const Rooms rooms = roomsAround(stage, windowW, windowH);
  const struct {
    Edge edge;
    int room;  // pixels beyond the stage on that side
  } sides[] = {{Edge::Top, stage.y}, {Edge::Bottom, windowH - bottom}, {Edge::Left, stage.x}, {Edge::Right, windowW - right}};
  for (const DrawItem& i : items) {
    if (!backdrop(i) || i.rect.w <= 0 || i.rect.h <= 0) continue;
    int tw = 0, th = 0;
    textureSize(i.texture, tw, th);
    if (tw <= 0 || th <= 0) continue;
    const double l = i.rect.x, t = i.rect.y, r = i.rect.x + i.rect.w, b = i.rect.y + i.rect.h;
    for (const auto& side : sides) {
      if (side.room <= 0) continue;
      const bool across = side.edge == Edge::Top || side.edge == Edge::Bottom;
      // The edge it must rest against, and its span along that edge within the stage.
      const double near = side.edge == Edge::Top ? t : side.edge == Edge::Bottom ? b : side.edge == Edge::Left ? l : r;
      const double edge = side.edge == Edge::Top ? stage.y : side.edge == Edge::Bottom ? bottom
                          : side.edge == Edge::Left ? stage.x : right;
      if (std::fabs(near - edge) > kRests) continue;
      const double lo = across ? std::max(l, double(stage.x)) : std::max(t, double(stage.y));
      const double hi = across ? std::min(r, double(right)) : std::min(b, double(bottom));
      const double length = across ? stage.w : stage.h;
      if (hi - lo < kBackdropShare * length) continue;
      const Span span{static_cast<int>(std::lround(lo)), static_cast<int>(std::lround(hi))};
      BleedStrip s;
      s.texture = i.texture;
      s.blend = !i.opaque;
      // Bleed artwork matches the picture copied pixel for pixel, give or take the pixel the
      // rasteriser may add; along the edge it reaches the window's corners where the picture
      // reaches the stage's.
      const bool whole = std::fabs(tw - i.rect.w) <= 1 && std::fabs(th - i.rect.h) <= 1;
      if (SDL_Rect band; art && whole && side.room > kThinRoom && (s.texture = art(i, side.edge, rooms, band))) {
        const int from = across && span.from <= stage.x + kRests ? 0 : span.from;
        const int to = across && span.to >= right - kRests ? windowW : span.to;
        const SDL_Rect target = across ? SDL_Rect{from, side.edge == Edge::Top ? 0 : bottom, to - from, side.room}
                                       : SDL_Rect{side.edge == Edge::Left ? 0 : right, from, side.room, to - from};
        if (fromBand(i, band, target, s)) out.push_back(s);
        continue;
      }
      s.texture = i.texture;
      if (across) {
        const double perPixel = tw / i.rect.w;
        const int row = side.edge == Edge::Top ? 0 : th - 1;
        s.source = {static_cast<int>(std::lround((span.from - l) * perPixel)), row,
                    std::max(1, static_cast<int>(std::lround((span.to - span.from) * perPixel))), 1};
        s.target = {span.from, side.edge == Edge::Top ? 0 : bottom, span.to - span.from, side.room};
      } else {
        const double perPixel = th / i.rect.h;
        const int column = side.edge == Edge::Left ? 0 : tw - 1;
        s.source = {column, static_cast<int>(std::lround((span.from - t) * perPixel)), 1,
                    std::max(1, static_cast<int>(std::lround((span.to - span.from) * perPixel)))};
        s.target = {side.edge == Edge::Left ? 0 : right, span.from, side.room, span.to - span.from};
      }
      s.source.x = std::clamp(s.source.x, 0, tw - 1);
      s.source.y = std::clamp(s.source.y, 0, th - 1);
      s.source.w = std::min(s.source.w, tw - s.source.x);
      s.source.h = std::min(s.source.h, th - s.source.y);
      out.push_back(s);
    }
  }
  return out;
}

void drawBleed(SDL_Renderer* renderer, const std::vector<BleedStrip>& strips) {
  for (const BleedStrip& s : strips) {
    SDL_SetTextureBlendMode(s.texture, s.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(s.texture, 255);
    SDL_RenderCopy(renderer, s.texture, &s.source, &s.target);
  }
}

}  // namespace md::sdl
