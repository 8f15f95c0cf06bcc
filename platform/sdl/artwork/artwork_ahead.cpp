/*
 * Turns the artwork plan into requests to the cache, so that pictures can be rasterised before a
 * frame draws them. The skin comes from the element tree for the first plan and afterwards from
 * what noteDrawn reports. A plan with the same scale, skin and rooms as the last returns at once,
 * so it can be called often.
 */
#include "platform/sdl/artwork/artwork_ahead.h"

#include <algorithm>
#include <cmath>

#include "content/resources.h"
#include "platform/sdl/artwork/artwork_plan.h"
#include "platform/sdl/artwork/palette.h"
#include "stage/element.h"
#include "stage/stage.h"

namespace md::sdl {

ArtworkAhead::ArtworkAhead(ArtworkCache& artwork, RasterAhead::Mode mode) : artwork_(artwork), raster_(mode) {
  artwork_.rasteriseAhead(&raster_);
  // Templates with a fixed skin are left out, as drawing one says nothing about the skin in use.
  for (const PlannedArtwork& a : artworkPlan())
    if (auto bytes = embeddedResource(a.file); bytes && a.skin.empty() && isTemplate(*bytes)) skinned_.emplace(a.file);
}

void ArtworkAhead::noteDrawn(const Element& e, const std::string& file) {
  if (skinned_.count(file)) skin_ = skinFor(e);
}

// Searches depth first, the element before its children, and the first skinned template found
// decides.
std::string ArtworkAhead::skinOf(const Element& e) const {
  if (skinned_.count(ArtworkCache::fileFor(e.artwork, e.clip ? e.clip->label() : e.look))) return std::string(skinFor(e));
  for (const auto& c : e.children())
    if (std::string s = skinOf(*c); !s.empty()) return s;
  return {};
}

void ArtworkAhead::plan(const Element& root, double scale, const Rooms& rooms) {
  // Zero means no plan yet, or one reset by replan().
  if (plannedScale_ == 0) skin_ = skinOf(root);
  if (plannedScale_ == scale && plannedSkin_ == skin_ && plannedRooms_ == rooms) return;
  plannedScale_ = scale;
  plannedSkin_ = skin_;
  plannedRooms_ = rooms;
  const std::pair<Edge, int> sides[] = {
      {Edge::Top, rooms.top}, {Edge::Bottom, rooms.bottom}, {Edge::Left, rooms.left}, {Edge::Right, rooms.right}};
  for (const PlannedArtwork& a : artworkPlan()) {
    const int pw = std::max(1, static_cast<int>(std::lround(a.width * scale)));
    const int ph = std::max(1, static_cast<int>(std::lround(a.height * scale)));
    const std::string_view skin = a.skin.empty() ? std::string_view(skin_) : a.skin;
    artwork_.wantAhead(std::string(a.file), skin, pw, ph);
    // A backdrop as wide or as tall as the stage shows its bleed beside it, if it has any.
    if (a.width < kStageWidth && a.height < kStageHeight) continue;
    // The band's name carries its own size, so the size passed is 0 x 0.
    if (const std::string bleed = bleedFileOf(a.file); !bleed.empty())
      for (const auto& [edge, room] : sides)
        if (room > kThinRoom) artwork_.wantAhead(bandName({bleed, pw, ph, bleedBand(edge, pw, ph, rooms)}), skin, 0, 0);
  }
}

}  // namespace md::sdl
