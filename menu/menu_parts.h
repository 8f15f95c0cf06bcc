#pragma once
// Small makers shared by the menu's screens, so that every piece is placed from the
// layout table and every kind of text looks alike wherever it stands.
#include <cstdint>
#include <string>

#include "app/element_parts.h"
#include "app/ink.h"
#include "app/layout.h"
#include "stage/element.h"

namespace md::menu {

using md::kBrassLight;
using md::kLightInk;
inline constexpr std::uint32_t kPaperInk = kDarkInk;  // on the cream panels
inline constexpr std::uint32_t kPaperAccent = 0x7A4A12;

// Headings on the backdrop.
TextStyle titleStyle();
// Words on a dark brass plaque.
TextStyle plaqueStyle(double size = 52);
// The small caption under a round button or a swatch.
TextStyle captionStyle();
// Headings and running text on a cream panel.
TextStyle paperTitleStyle();
TextStyle paperBodyStyle(double size);

using md::addArtwork;
using md::addPlaced;
using md::addText;
using md::shifted;


}  // namespace md::menu
