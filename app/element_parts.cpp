/*
 * Creates and fills in child elements for the screens. addArtwork goes through addPlaced, as
 * addText does, so position and size are set in one place, and each returns the new child for
 * further changes. The parent owns the child.
 */
#include "app/element_parts.h"

namespace md {

TextStyle textStyle(const std::string& font, double size, std::uint32_t color, Align align, double letterSpacing,
                    double minSize) {
  TextStyle t;
  t.font = font;
  t.size = size;
  t.color = color;
  t.align = align;
  t.letterSpacing = letterSpacing;
  t.minSize = minSize;
  return t;
}

// Size is kept: a spot at 100, 50 moved by 0, 30 lands at 100, 80.
layout::Spot shifted(const layout::Spot& spot, double dx, double dy) {
  return {spot.x + dx, spot.y + dy, spot.w, spot.h};
}

Element& addPlaced(Element& parent, const std::string& name, const layout::Spot& spot) {
  Element& e = parent.add(name);
  e.x = spot.x;
  e.y = spot.y;
  e.width = spot.w;
  e.height = spot.h;
  return e;
}

Element& addArtwork(Element& parent, const std::string& name, const std::string& artwork, const std::string& look,
                    const layout::Spot& spot) {
  Element& e = addPlaced(parent, name, spot);
  e.artwork = artwork;
  e.look = look;
  return e;
}

Element& addText(Element& parent, const std::string& name, const layout::Spot& spot, const TextStyle& style,
                 const std::string& text) {
  Element& e = addPlaced(parent, name, spot);
  e.hasText = true;
  e.style = style;
  e.text = text;
  return e;
}

// The handler does nothing on purpose; being bound is what lets the guard take the event instead
// of the controls beneath it.
void takeTouches(Stage& stage, Element& guard) {
  const Handler ignore = [](const EventInfo&) {};
  for (Event e : {Event::TouchBegin, Event::Tap}) stage.bind(guard.name, &guard, e, ignore);
}

}  // namespace md
