#include "platform/sdl/render/draw_items.h"

#include <algorithm>
#include <cmath>

namespace md::sdl {
namespace {

constexpr int kMargin = 2;  // linear filtering reaches a pixel beyond a rect's edge

}  // namespace

Extent extentOf(const SDL_FRect& rect, const SDL_FPoint& pivot, double angle) {
  if (angle == 0) return {rect.x, rect.y, static_cast<double>(rect.x) + rect.w, static_cast<double>(rect.y) + rect.h};
  const double cx = rect.x + pivot.x, cy = rect.y + pivot.y;
  const double r = std::hypot(std::max(std::fabs(pivot.x), std::fabs(rect.w - pivot.x)),
                              std::max(std::fabs(pivot.y), std::fabs(rect.h - pivot.y)));
  return {cx - r, cy - r, cx + r, cy + r};
}

SDL_Rect boundsOf(const SDL_FRect& rect, const SDL_FPoint& pivot, double angle) {
  const Extent e = extentOf(rect, pivot, angle);
  const int x = static_cast<int>(std::floor(e.left)) - kMargin, y = static_cast<int>(std::floor(e.top)) - kMargin;
  return {x, y, static_cast<int>(std::ceil(e.right)) + kMargin - x, static_cast<int>(std::ceil(e.bottom)) + kMargin - y};
}

SDL_Rect changedArea(const std::vector<DrawItem>& before, const std::vector<DrawItem>& now, const SDL_Rect& limit,
                     std::vector<std::uint64_t>& scratch) {
  SDL_Rect area{0, 0, 0, 0};
  // Identities of both frames, sorted: `before` first, then `now`.
  scratch.clear();
  for (const DrawItem& i : before) scratch.push_back(i.identity);
  for (const DrawItem& i : now) scratch.push_back(i.identity);
  const auto middle = scratch.begin() + static_cast<std::ptrdiff_t>(before.size());
  std::sort(scratch.begin(), middle);
  std::sort(middle, scratch.end());
  auto count = [](auto from, auto to, std::uint64_t id) {
    auto [lo, hi] = std::equal_range(from, to, id);
    return hi - lo;
  };
  // An item drawn as often in both frames left its pixels as they were; one drawn more or
  // fewer times (twice over itself, say) changed them.
  auto addChanged = [&](const std::vector<DrawItem>& items) {
    for (const DrawItem& i : items) {
      if (count(scratch.begin(), middle, i.identity) == count(middle, scratch.end(), i.identity)) continue;
      SDL_Rect cut;
      if (!SDL_IntersectRect(&i.bounds, &limit, &cut)) continue;
      if (area.w == 0) {
        area = cut;
      } else {
        SDL_Rect u;
        SDL_UnionRect(&area, &cut, &u);
        area = u;
      }
    }
  };
  addChanged(now);
  addChanged(before);
  return area;
}

}  // namespace md::sdl
