#pragma once
// Small makers for elements placed from the layout table, shared by every screen.
#include <cstdint>
#include <string>

#include "app/layout.h"
#include "stage/element.h"
#include "stage/stage.h"

namespace md {

// A text style from its usual parts.
TextStyle textStyle(const std::string& font, double size, std::uint32_t color, Align align = Align::Center,
                    double letterSpacing = 0, double minSize = 0);

// The same spot moved by (dx, dy): rows and columns of alike controls.
layout::Spot shifted(const layout::Spot& spot, double dx, double dy);

// Adds a child placed at a layout spot (relative to `parent`).
Element& addPlaced(Element& parent, const std::string& name, const layout::Spot& spot);
// Adds a piece of artwork in a fixed look ("" for its default).
Element& addArtwork(Element& parent, const std::string& name, const std::string& artwork, const std::string& look,
                    const layout::Spot& spot);
// Makes `guard`, a cover with nothing to draw, take the touches and taps meant for whatever lies
// under it while it is shown.
void takeTouches(Stage& stage, Element& guard);
// Adds a text child filling a spot.
Element& addText(Element& parent, const std::string& name, const layout::Spot& spot, const TextStyle& style,
                 const std::string& text = {});

}  // namespace md
