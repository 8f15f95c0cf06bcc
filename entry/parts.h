#pragma once
// Small makers for the main screen's elements, so every control is placed from the
// layout table and every hint behaves alike.
#include <string>

#include "app/layout.h"
#include "stage/element.h"

namespace md {

// Adds a child placed at a layout spot (relative to `parent`).
Element& addPlaced(Element& parent, const std::string& name, const layout::Spot& spot);

// Adds a text child filling a spot.
Element& addText(Element& parent, const std::string& name, const layout::Spot& spot, const TextStyle& style,
                 const std::string& text = {});

// Adds a hint: drawn only while it plays, from "on" (and from "onspan" where it has one).
Element& addHint(Element& parent, const std::string& name, const std::string& artwork, const layout::Spot& spot,
                 bool withSpanishPart = false);

// Hints last about a second.
inline constexpr int kHintTicks = 30;

}  // namespace md
