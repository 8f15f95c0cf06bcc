#include "platform/sdl/artwork/artwork_ahead.h"

#include <algorithm>
#include <cmath>

#include "content/resources.h"
#include "platform/sdl/artwork/artwork_plan.h"
#include "platform/sdl/artwork/palette.h"
#include "stage/element.h"

namespace md::sdl {

ArtworkAhead::ArtworkAhead(ArtworkCache& artwork, RasterAhead::Mode mode) : artwork_(artwork), raster_(mode) {
  artwork_.rasteriseAhead(&raster_);
  for (const PlannedArtwork& a : artworkPlan())
    if (auto bytes = embeddedResource(a.file); bytes && a.skin.empty() && isTemplate(*bytes)) skinned_.emplace(a.file);
}

void ArtworkAhead::noteDrawn(const Element& e, const std::string& file) {
  if (skinned_.count(file)) skin_ = skinFor(e);
}

std::string ArtworkAhead::skinOf(const Element& e) const {
  if (skinned_.count(ArtworkCache::fileFor(e.artwork, e.clip ? e.clip->label() : e.look))) return std::string(skinFor(e));
  for (const auto& c : e.children())
    if (std::string s = skinOf(*c); !s.empty()) return s;
  return {};
}

void ArtworkAhead::plan(const Element& root, double scale) {
  if (plannedScale_ == 0) skin_ = skinOf(root);
  if (plannedScale_ == scale && plannedSkin_ == skin_) return;
  plannedScale_ = scale;
  plannedSkin_ = skin_;
  for (const PlannedArtwork& a : artworkPlan()) {
    const int pw = std::max(1, static_cast<int>(std::lround(a.width * scale)));
    const int ph = std::max(1, static_cast<int>(std::lround(a.height * scale)));
    artwork_.wantAhead(std::string(a.file), a.skin.empty() ? std::string_view(skin_) : a.skin, pw, ph);
  }
}

}  // namespace md::sdl
