#pragma once
// Puts a frame's list of copies on the renderer over the last frame: the whole stage, or
// only the rectangle where the two lists differ, and under opaque pictures that cover the
// stage from its sides (the doors) only the gap they leave.
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/sdl/render/bleed.h"
#include "platform/sdl/render/draw_items.h"
#include "platform/sdl/render/turned_copies.h"

namespace md::sdl {

class FramePainter {
 public:
  FramePainter(SDL_Renderer* renderer, TurnedCopies& turned) : renderer_(renderer), turned_(turned) {}

  // Draws `items` within `stage` (window pixels); `whole` draws everything, else only what
  // differs from `last`. Returns the window pixels drawn (empty when nothing changed).
  // `art` gives the backdrops' bleed artwork, where they have some.
  SDL_Rect paint(const std::vector<DrawItem>& items, const std::vector<DrawItem>& last, const SDL_Rect& stage,
                 bool whole, const BleedArt& art = {});

 private:
  void issue(const DrawItem& item);
  // How many items lie under the opaque pictures at the end of the frame's list that cover
  // the stage from its sides, or 0 when there are none or what is under them cannot be cut.
  static std::size_t sideCovers(const std::vector<DrawItem>& items, const SDL_Rect& stage);
  // The band of the stage those pictures leave open, a pixel wider either side.
  static SDL_Rect uncoveredBand(const std::vector<DrawItem>& items, const SDL_Rect& stage, std::size_t under);
  // Whether the renderer scales the item's texture as it copies it.
  static bool scales(const DrawItem& item);
  static void growOverCutScaling(const std::vector<DrawItem>& items, const SDL_Rect& stage, SDL_Rect& changed);
  // The backdrops' bleed into the window beyond the stage: on a whole frame, or where it
  // differs from the last frame's (what changed then grows over the room beside the stage).
  void paintBleed(const std::vector<DrawItem>& items, const SDL_Rect& stage, bool whole, const BleedArt& art,
                  SDL_Rect& changed);

  SDL_Renderer* renderer_;
  TurnedCopies& turned_;
  std::vector<std::uint64_t> scratch_;
  std::vector<BleedStrip> bleed_;  // what the room beside the stage shows
};

}  // namespace md::sdl
