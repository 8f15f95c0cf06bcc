/*
 * Places an element and gives it a clip that rests hidden on "off" and has a playable segment per
 * start name.
 */
#include "app/hints.h"

namespace md {

Element& addHint(Element& parent, const std::string& name, const std::string& artwork, const layout::Spot& spot,
                 bool withSpanishPart) {
  Element& e = addPlaced(parent, name, spot);
  e.artwork = artwork;
  Clip c;
  c.segments = {{"off", 1, false}, {"on", kHintTicks, false}};
  // "on" is already in the list, so this adds only "onspan".
  if (withSpanishPart)
    for (const HintStart& start : kLetteredHintStarts)
      if (std::string_view(start.segment) != "on") c.segments.push_back({start.segment, kHintTicks, false});
  c.rest = "off";
  c.hiddenAtRest = true;
  e.clip = c;
  return e;
}

}  // namespace md
