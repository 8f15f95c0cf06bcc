#pragma once
// The two door halves, the overlay that follows them and the guard that keeps touches off the
// screens while they move.
#include "stage/stage.h"

namespace md {

// The doors open and close in this many steps, one a tick.
inline constexpr int kDoorSteps = 12;

class Doors {
 public:
  explicit Doors(Element& layer) : layer_(layer) {}
  // Creates both halves (in the skin's artwork, "red" for an unknown name) and the overlay.
  void create(const std::string& skin);

  // k twelfths of the way from closed (0) to open (12); the overlay at 0.96 - 0.08 k.
  void setOpening(int k);
  // k twelfths of the way from open (0) to closed (12); the overlay at 0.08 k.
  void setClosing(int k);
  void putAway();
  void setSkin(const std::string& skin);

  // Told when the halves set off (true) and when they come to rest (false).
  std::function<void(bool moving)> onSlide;

  Element* gate1() const { return layer_.child("gate1"); }
  Element* gate2() const { return layer_.child("gate2"); }
  Element* overlay() const { return layer_.child("dummyomni"); }
  // Shown from the moment the doors set off until they are open or put away.
  Element* guard() const { return layer_.child("doorguard"); }

 private:
  void place(double openness, bool guarded);  // 0 closed, 1 open
  void slideCue(int k);
  Element& layer_;
};

}  // namespace md
