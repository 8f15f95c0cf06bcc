#pragma once
// The window beyond the stage, where a window or a phone of another shape leaves room: the
// backdrops there (backgrounds, door leaves, paper) carry on to the window's edges, as a
// print's bleed carries its picture past the cut: with the artwork drawn for it beyond the
// backdrop's edges where there is some, else their edge row or column drawn out across the
// room. Nothing else reaches there: a backdrop counts only over the part of the stage's
// edge it covers, and only while it rests against that edge (a door sliding in from the
// side bleeds up and down, never sideways).
#include <functional>
#include <vector>

#include <SDL.h>

#include "platform/sdl/artwork/bleed_art.h"
#include "platform/sdl/render/draw_items.h"

namespace md::sdl {

// The texture of an item's bleed artwork beyond `edge`, with the band it covers (as
// bleedBand gives for the picture's own pixel size), or null when it has none.
using BleedArt = std::function<SDL_Texture*(const DrawItem& item, Edge edge, const Rooms& rooms, SDL_Rect& band)>;

struct BleedStrip {
  SDL_Texture* texture = nullptr;
  SDL_Rect source{};  // within the texture: its bleed band's part, or one row or column at the stage's edge
  SDL_Rect target{};  // window pixels beyond the stage
  bool blend = false;  // the picture has transparent pixels
  bool operator==(const BleedStrip& o) const;
};

// The strips for a frame's items (in draw order) around `stage` in a window of windowW x
// windowH pixels, to be drawn in order. `textureSize` gives a texture's pixel size; `art`,
// when given, a picture's bleed artwork.
std::vector<BleedStrip> bleedStrips(const std::vector<DrawItem>& items, const SDL_Rect& stage, int windowW,
                                    int windowH, void (*textureSize)(SDL_Texture*, int& w, int& h),
                                    const BleedArt& art = {});

// The window's pixels beyond the stage, as up to four rectangles (none when the stage fills it).
std::vector<SDL_Rect> roomBeyond(const SDL_Rect& stage, int windowW, int windowH);

void drawBleed(SDL_Renderer* renderer, const std::vector<BleedStrip>& strips);

}  // namespace md::sdl
