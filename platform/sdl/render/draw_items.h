#pragma once
// A frame as the list of copies it makes, so that the next frame can tell what changed and
// redraw only there. Pure arithmetic over rectangles; no renderer is touched here.
#include <cstdint>
#include <vector>

#include <SDL.h>

namespace md::sdl {

struct DrawItem {
  SDL_Texture* texture = nullptr;  // null: a box filled with `fill`
  SDL_FRect rect{};                // window pixels, before rotation
  SDL_FPoint pivot{};              // within rect
  double angle = 0;                // degrees clockwise
  Uint8 alpha = 255;
  bool opaque = false;             // the texture has no transparent pixel
  std::uint32_t fill = 0;          // 0xRRGGBB of a box
  std::uint64_t identity = 0;      // what it draws and how: equal identities draw equal pixels
  SDL_Rect bounds{};               // every window pixel it may touch
  int bleed = -1;                  // its bleed artwork in the frame's list, or none
};

// Where a rect turned about its pivot may reach, exactly: the rect itself, or however it
// turns, the circle about its pivot through its farthest corner.
struct Extent {
  double left, top, right, bottom;
};
Extent extentOf(const SDL_FRect& rect, const SDL_FPoint& pivot, double angle);

// The window pixels an item may touch: its extent in whole pixels, with a margin for
// filtering.
SDL_Rect boundsOf(const SDL_FRect& rect, const SDL_FPoint& pivot, double angle);

// The rectangle around the bounds of every item drawn more or fewer times in one frame
// than in the other (by identity), cut to `limit`; empty (w == 0) when the frames draw the same.
// `scratch` keeps its memory from frame to frame.
SDL_Rect changedArea(const std::vector<DrawItem>& before, const std::vector<DrawItem>& now, const SDL_Rect& limit,
                     std::vector<std::uint64_t>& scratch);

}  // namespace md::sdl
