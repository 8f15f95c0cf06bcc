#pragma once
// Every picture the app draws, at the size it is drawn on the stage, in the order a person
// first meets them: the main screen, the reveal and the results, then the menu's screens.
// The stage renderer rasterises them ahead from this list; a test plays the tour and
// fails when a picture drawn is missing here.
#include <span>
#include <string_view>

namespace md::sdl {

struct PlannedArtwork {
  std::string_view file;
  double width, height;   // on the stage
  std::string_view skin;  // for a template: a fixed skin, or "" for the skin in use
};

std::span<const PlannedArtwork> artworkPlan();

}  // namespace md::sdl
