#include "app/doors.h"

#include "app/element_parts.h"
#include "app/layout.h"

namespace md {

void Doors::create(const std::string& skin) {
  layer_.clearChildren();
  Element& overlay = layer_.add("dummyomni");
  overlay.artwork = "overlay";
  overlay.x = layout::kOverlay.x;
  overlay.y = layout::kOverlay.y;
  overlay.width = layout::kOverlay.w;
  overlay.height = layout::kOverlay.h;
  overlay.opacity = 0;
  addPlaced(layer_, "doorguard", layout::kCover).visible = false;
  for (const char* name : {"gate1", "gate2"}) {
    Element& g = layer_.add(name);
    g.artwork = name;
    g.width = layout::kGateWidth;
    g.height = layout::kGateHeight;
    g.y = layout::kGateHeight / 2;
  }
  setSkin(skin);
  putAway();
}

void Doors::setSkin(const std::string& skin) {
  for (Element* g : {gate1(), gate2()})
    if (g) g->look = skin;
}

void Doors::place(double openness, bool guarded) {
  if (Element* o = overlay()) o->visible = true;
  if (Element* g = guard()) g->visible = guarded;
  if (Element* g = gate1()) g->x = layout::kGate1Closed + (layout::kGate1Open - layout::kGate1Closed) * openness;
  if (Element* g = gate2()) g->x = layout::kGate2Closed + (layout::kGate2Open - layout::kGate2Closed) * openness;
}

void Doors::slideCue(int k) {
  if (onSlide && (k == 0 || k == kDoorSteps)) onSlide(k == 0);
}

void Doors::setOpening(int k) {
  slideCue(k);
  place(k / static_cast<double>(kDoorSteps), k < kDoorSteps);
  // Hundredths keep 0.88, 0.8 ... and the final 0 exact.
  if (Element* o = overlay()) o->opacity = (96 - 8 * k) / 100.0;
}

void Doors::setClosing(int k) {
  slideCue(k);
  // A closing ends on its way to the main screen, so the screen it covers takes no more touches.
  place(1.0 - k / static_cast<double>(kDoorSteps), true);
  if (Element* o = overlay()) o->opacity = (8 * k) / 100.0;
}

void Doors::putAway() {
  // The overlay keeps its opacity but must not darken the screen the doors left.
  if (Element* o = overlay()) o->visible = false;
  if (Element* g = guard()) g->visible = false;
  if (Element* g = gate1()) g->x = layout::kGate1Away;
  if (Element* g = gate2()) g->x = layout::kGate2Away;
}

}  // namespace md
