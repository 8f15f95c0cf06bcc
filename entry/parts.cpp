/*
 * Makes named child elements for a parent; the text and hint makers both place the child through
 * addPlaced, then fill in their own fields.
 */
#include "entry/parts.h"

namespace md {

Element& addPlaced(Element& parent, const std::string& name, const layout::Spot& spot) {
  Element& e = parent.add(name);
  e.x = spot.x;
  e.y = spot.y;
  e.width = spot.w;
  e.height = spot.h;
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

Element& addHint(Element& parent, const std::string& name, const std::string& artwork, const layout::Spot& spot,
                 bool withSpanishPart) {
  Element& e = addPlaced(parent, name, spot);
  e.artwork = artwork;
  Clip c;
  // The one-tick "off" is where the clip rests, so the segments total 1 + 30 = 31 ticks, or 61
  // with "onspan".
  c.segments = {{"off", 1, false}, {"on", kHintTicks, false}};
  if (withSpanishPart) c.segments.push_back({"onspan", kHintTicks, false});
  c.rest = "off";
  c.hiddenAtRest = true;
  e.clip = c;
  return e;
}

}  // namespace md
