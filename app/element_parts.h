#pragma once
// Small makers for elements placed from the layout table, shared by every screen.
#include <string>

#include "app/layout.h"
#include "stage/element.h"

namespace md {

// The same spot moved by (dx, dy): rows and columns of alike controls.
layout::Spot shifted(const layout::Spot& spot, double dx, double dy);

// Adds a child placed at a layout spot (relative to `parent`).
Element& addPlaced(Element& parent, const std::string& name, const layout::Spot& spot);
// Adds a piece of artwork in a fixed look ("" for its default).
Element& addArtwork(Element& parent, const std::string& name, const std::string& artwork, const std::string& look,
                    const layout::Spot& spot);
// Adds a text child filling a spot.
Element& addText(Element& parent, const std::string& name, const layout::Spot& spot, const TextStyle& style,
                 const std::string& text = {});

}  // namespace md
