#include "platform/sdl/render/frame_painter.h"

#include <algorithm>
#include <cmath>

namespace md::sdl {
namespace {

bool within(const SDL_Rect& inner, const SDL_Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

SDL_Rect FramePainter::paint(const std::vector<DrawItem>& items, const std::vector<DrawItem>& last,
                             const SDL_Rect& stage, bool whole, const BleedArt& art) {
  SDL_Rect changed = whole ? stage : changedArea(last, items, stage, scratch_);
  if (whole) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  if (!whole && changed.w > 0) growOverCutScaling(items, stage, changed);
  if (changed.w > 0) {
    // Nothing outside the stage shows beside it (the doors wait out there) but the
    // backdrops' bleed, drawn after; and nothing outside what changed is drawn again.
    SDL_RenderSetClipRect(renderer_, &changed);
    if (!whole) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderFillRect(renderer_, &changed);
    }
  }
  // Under opaque pictures drawn last that span the stage's height from its sides (the doors
  // sliding), only the gap between them shows.
  const std::size_t under = sideCovers(items, stage);
  SDL_Rect gap = changed;
  if (under > 0) {
    gap = uncoveredBand(items, stage, under);
    SDL_IntersectRect(&changed, &gap, &gap);
    SDL_RenderSetClipRect(renderer_, &gap);
  }
  for (std::size_t n = 0; n < items.size(); ++n) {
    const DrawItem& i = items[n];
    if (n == under && under > 0) SDL_RenderSetClipRect(renderer_, &changed);
    const SDL_Rect& area = n < under ? gap : changed;
    if (area.w <= 0 || area.h <= 0 || !SDL_HasIntersection(&i.bounds, &area)) {
      // Left on the screen as it was: its turned copy is still in use.
      if (i.texture && i.angle != 0) turned_.keep(i.texture, i.rect, i.pivot, i.angle);
      continue;
    }
    issue(i);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  paintBleed(items, stage, whole, art, changed);
  turned_.endFrame();
  return changed;
}

namespace {

void textureSize(SDL_Texture* t, int& w, int& h) {
  if (SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) w = h = 0;
}

}  // namespace

void FramePainter::paintBleed(const std::vector<DrawItem>& items, const SDL_Rect& stage, bool whole,
                              const BleedArt& art, SDL_Rect& changed) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
  std::vector<BleedStrip> strips = bleedStrips(items, stage, w, h, &textureSize, art);
  if (!whole && strips == bleed_) return;
  if (!whole) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    for (const SDL_Rect& r : roomBeyond(stage, w, h)) {
      SDL_RenderFillRect(renderer_, &r);
      if (changed.w > 0) SDL_UnionRect(&changed, &r, &changed);
      else changed = r;
    }
  }
  drawBleed(renderer_, strips);
  bleed_ = std::move(strips);
}

std::size_t FramePainter::sideCovers(const std::vector<DrawItem>& items, const SDL_Rect& stage) {
  // The opaque unturned pictures at the end of the list, each the stage's full height and
  // against its left or right edge, copied pixel for pixel (a clip leaves a plain copy as it
  // was); and nothing under them that a clip would sample afresh.
  std::size_t from = items.size();
  while (from > 0) {
    const DrawItem& i = items[from - 1];
    if (!i.texture || !i.opaque || i.alpha != 255 || i.angle != 0 || scales(i) || i.rect.y > stage.y ||
        i.rect.y + i.rect.h < stage.y + stage.h || (i.rect.x > stage.x && i.rect.x + i.rect.w < stage.x + stage.w))
      break;
    --from;
  }
  if (from == items.size()) return 0;
  for (std::size_t n = 0; n < from; ++n)
    if (scales(items[n])) return 0;
  return from;
}

SDL_Rect FramePainter::uncoveredBand(const std::vector<DrawItem>& items, const SDL_Rect& stage, std::size_t under) {
  // The renderer drops a copy's fractions, so a cover reaches its whole pixels only.
  int left = stage.x, right = stage.x + stage.w;
  for (std::size_t n = under; n < items.size(); ++n) {
    const SDL_FRect& r = items[n].rect;
    if (r.x <= stage.x) left = std::max(left, static_cast<int>(std::floor(r.x + r.w)) - 1);
    else right = std::min(right, static_cast<int>(std::ceil(r.x)) + 1);
  }
  return {left, stage.y, std::max(0, right - left), stage.h};
}

bool FramePainter::scales(const DrawItem& i) {
  if (!i.texture) return false;
  int tw = 0, th = 0;
  if (SDL_QueryTexture(i.texture, nullptr, nullptr, &tw, &th) != 0) return true;
  // The renderer drops a rect's fractions before it copies.
  return tw != std::max(1, static_cast<int>(i.rect.w)) || th != std::max(1, static_cast<int>(i.rect.h));
}

void FramePainter::growOverCutScaling(const std::vector<DrawItem>& items, const SDL_Rect& stage, SDL_Rect& changed) {
  // A scaled picture is sampled afresh from what a clip leaves of it, a hair off from the
  // same picture drawn whole; so what changed grows over every scaled picture it cuts, to
  // where a whole frame cuts it: the stage's edge.
  for (bool grown = true; grown;) {
    grown = false;
    for (const DrawItem& i : items) {
      SDL_Rect inStage;
      if (!SDL_HasIntersection(&i.bounds, &changed) || !SDL_IntersectRect(&i.bounds, &stage, &inStage) ||
          within(inStage, changed) || !scales(i))
        continue;
      SDL_Rect u;
      SDL_UnionRect(&changed, &inStage, &u);
      changed = u;
      grown = true;
    }
  }
}

void FramePainter::issue(const DrawItem& i) {
  if (!i.texture) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(i.fill >> 16), static_cast<Uint8>(i.fill >> 8),
                           static_cast<Uint8>(i.fill), i.alpha);
    SDL_RenderFillRectF(renderer_, &i.rect);
    return;
  }
  if (i.angle != 0) return turned_.copy(i.texture, i.rect, i.pivot, i.angle, i.alpha);
  // Blending costs the software renderer several times a plain copy; an unturned copy
  // also skips the turning path and its scratch surfaces.
  SDL_SetTextureBlendMode(i.texture, i.opaque && i.alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(i.texture, i.alpha);
  SDL_RenderCopyF(renderer_, i.texture, nullptr, &i.rect);
}

}  // namespace md::sdl
