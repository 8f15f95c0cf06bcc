#pragma once
// Which artwork is rasterised ahead of need: every picture of the artwork plan at the
// stage's scale, the skinned templates in the skin the stage shows, and the backdrops' bleed
// artwork beside the stage. It asks the cache again only when that scale, skin or room changes.
#include <set>
#include <string>

#include "platform/sdl/artwork/artwork_cache.h"
#include "platform/sdl/artwork/bleed_art.h"
#include "platform/sdl/artwork/raster_ahead.h"

namespace md {
class Element;
}

namespace md::sdl {

class ArtworkAhead {
 public:
  // From now on the cache hands pictures asked for ahead to this one's raster queue.
  ArtworkAhead(ArtworkCache& artwork, RasterAhead::Mode mode);

  RasterAhead& raster() { return raster_; }
  // The stage is drawing `file` for e: a skinned template tells the skin in use.
  void noteDrawn(const Element& e, const std::string& file);
  // Asks the cache for the plan at `scale` in the skin in use, with the bleed artwork of
  // its backdrops for `rooms` beside the stage, unless it asked for the same before.
  void plan(const Element& root, double scale, const Rooms& rooms);
  // The next plan asks afresh (the cache lost its textures).
  void replan() { plannedScale_ = 0; }

 private:
  // The skin the stage's skinned backdrops show in, as far as the tree tells.
  std::string skinOf(const Element& e) const;

  ArtworkCache& artwork_;
  RasterAhead raster_;
  std::set<std::string> skinned_;  // planned template files drawn in the skin in use
  std::string skin_;               // the skin in use, as last drawn
  std::string plannedSkin_;
  double plannedScale_ = 0;
  Rooms plannedRooms_;
};

}  // namespace md::sdl
