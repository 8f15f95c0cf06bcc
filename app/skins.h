#pragma once
// The six skins, each with the palette its template artwork is drawn in: the tokens @main@
// @dark@ @light@ @accent@ of an SVG stand for these colours.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.h"

namespace md {

struct Skin {
  std::string_view name, main, dark, light, accent;
};

// In the skin screen's order; the first, red, is the default.
std::span<const Skin> skins();

// The skin of that name, or none for a name that is not a skin.
const Skin* findSkin(std::string_view name);

// The skins' names, in the same order.
const std::vector<std::string>& skinNames();

// An unknown or missing name shows as "red".
std::string skinOrRed(const Maybe<std::string>& name);

}  // namespace md
