#pragma once
// Template artwork in a skin's colours: the tokens @main@ @dark@ @light@ @accent@ in an SVG
// are replaced by the colours of one skin (app/skins.h) before it is rasterised.
#include <string>
#include <string_view>

#include "app/skins.h"

namespace md {
class Element;
}

namespace md::sdl {

using Palette = Skin;

// The palette of that skin, or none for a name that is not a skin.
const Palette* findPalette(std::string_view skin);

// The skin an element's template is drawn in: its palette when set, else its look when
// that names a skin, else "red".
std::string_view skinFor(const Element& e);

// The SVG text with every palette token replaced.
std::string recolour(std::string_view svg, const Palette& p);

bool isTemplate(std::string_view svg);

}  // namespace md::sdl
