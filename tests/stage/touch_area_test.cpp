/*
 * Tests how far beyond its box a control still takes a finger. Stage::hitTest gives a touch to the
 * control whose own box it is in, and only outside those boxes to a small control whose grown
 * area, as touchArea works it out, reaches that far. The same reach decides where a tap may end
 * and when an input gains or keeps the focus. The boxes are placed so that grown areas overlap
 * neighbours, which is where the order of these rules shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "stage/stage.h"

namespace md {
namespace {

// x and y are the middle of the control. The empty Tap handler matters: hitTest finds only
// controls that have a handler for the event asked about.
Element& control(Stage& st, const char* name, double x, double y, double w, double h) {
  Element& e = st.root().add(name);
  e.x = x;
  e.y = y;
  e.width = w;
  e.height = h;
  st.bind(name, &e, Event::Tap, [](const EventInfo&) {});
  return e;
}

// Two small buttons close together, a big plaque, a small button the plaque's neighbour,
// and a guard over the top right corner with a small button on it.
struct Board {
  Board() {
    control(st, "left", 200, 200, 100, 100);   // 150..250
    control(st, "right", 300, 200, 60, 60);    // 270..330: 20 apart from "left"
    control(st, "plaque", 600, 600, 400, 200);  // 400..800 x 500..700
    control(st, "beside", 600, 740, 100, 60);   // 710..770, 10 under the plaque
    Element& guard = control(st, "guard", 850, 150, 220, 300);  // 740..960 x 0..300
    control(st, "guarded", 900, 100, 50, 50);   // made after the guard, drawn above it
    (void)guard;
  }
  // Gives the name of the control a tap at this point would go to; hitTest returns null where
  // nothing is in reach.
  std::string at(double x, double y) {
    Element* e = st.hitTest(x, y, Event::Tap);
    return e ? e->name : "(none)";
  }
  Stage st;
};

TEST(TouchArea, ASmallControlTakesAFingerBesideItAndNeverANeighboursOwnBox) {
  struct Case {
    double x, y;
    const char* lands;
    const char* why;
  };
  // "left" is 100 wide and grows 24 on each side, so it reaches down to 274: 273 lands and 276
  // does not. In the gap the nearer box wins: 255 is 5 from "left" and 15 from "right", 266 is 16
  // from one and 4 from the other. A box itself beats any grown area: 870, 100 is only 5 from
  // "guarded", but it lies on the guard.
  const Case cases[] = {
      {200, 200, "left", "its middle"},
      {140, 200, "left", "10 beside it"},
      {200, 130, "left", "20 above it"},
      {200, 273, "left", "23 under"},
      {200, 276, "(none)", "26 under: out of reach"},
      {100, 200, "(none)", "50 beside: out of reach"},
      {255, 200, "left", "in the gap, nearer left"},
      {266, 200, "right", "in the gap, nearer right"},
      {251, 160, "left", "in the gap over right's top, nearer left's box"},
      {272, 200, "right", "just inside right's box"},
      {248, 200, "left", "just inside left's box"},
      {340, 200, "right", "beside right's far side"},
      {395, 600, "(none)", "5 beside the big plaque: it does not grow"},
      {600, 705, "beside", "5 under the plaque, 5 over beside"},
      {600, 720, "beside", "inside beside's box"},
      {600, 699, "plaque", "inside the plaque, within beside's reach: the plaque's own box wins"},
      {600, 760, "beside", "inside beside, nearer the plaque than its far edge"},
      {600, 790, "beside", "20 under beside"},
      {880, 100, "guarded", "inside the button on the guard"},
      {870, 100, "guard", "beside it, on the guard: the guard's box"},
  };
  for (const Case& c : cases) {
    Board b;
    EXPECT_EQ(b.at(c.x, c.y), c.lands) << c.why << " (" << c.x << ", " << c.y << ")";
  }
}

// "small" reaches from 136 to 264, so between 136 and 150 its area lies over the cover, and there
// the cover's own box wins.
TEST(TouchArea, ABoxBesideASmallControlKeepsItsOwnAndTheGrowthFollowsTheSize) {
  Stage st;
  Element& small = control(st, "small", 200, 200, 40, 40);  // 180..220
  control(st, "cover", 75, 200, 150, 400);                  // 0..150: 30 beside, too big to grow
  EXPECT_EQ(st.hitTest(160, 200, Event::Tap)->name, "small") << "in small's reach, off the cover";
  EXPECT_EQ(st.hitTest(149, 200, Event::Tap)->name, "cover") << "on the cover's box";
  EXPECT_EQ(st.hitTest(160, 200, Event::TouchBegin), nullptr) << "small takes taps only";

  // A side grows by at least 24 at each end and by more if it would still be under 128: 40 gets 44
  // at each end to make 128, while 120 gets 24 and makes 168.
  const struct {
    double w, h;
    Element::Box area;
  } sizes[] = {
      {40, 40, {136, 136, 264, 264}},     // to 128 each way
      {120, 40, {116, 136, 284, 264}},    // 24 along, to 128 across
      {300, 130, {50, 135, 350, 265}},    // big enough: its own box
      {0, 0, {200, 200, 200, 200}},       // no box: nothing to grow
  };
  for (const auto& s : sizes) {
    small.width = s.w;
    small.height = s.h;
    // The area is worked out from the size the element has now, so resizing the same control is
    // enough for each case.
    const Element::Box a = touchArea(small);
    EXPECT_DOUBLE_EQ(a.left, s.area.left) << s.w << "x" << s.h;
    EXPECT_DOUBLE_EQ(a.top, s.area.top) << s.w << "x" << s.h;
    EXPECT_DOUBLE_EQ(a.right, s.area.right) << s.w << "x" << s.h;
    EXPECT_DOUBLE_EQ(a.bottom, s.area.bottom) << s.w << "x" << s.h;
  }
}

TEST(TouchArea, ATapBesideASmallControlIsItsTapAndFocusReachesAsFar) {
  Stage st;
  int taps = 0;
  Element& button = st.root().add("button");
  button.x = 200;
  button.y = 200;
  button.width = button.height = 100;
  st.bind("tap", &button, Event::Tap, [&](const EventInfo&) { ++taps; });
  // The button covers 150 to 250 and reaches 126 to 274. Both ends of the first tap lie outside
  // the box but within reach; the second ends at 100, beyond it.
  st.touchBegin(140, 200);
  st.touchEnd(145, 205);
  EXPECT_EQ(taps, 1);
  st.touchBegin(140, 200);
  st.touchEnd(100, 200);
  EXPECT_EQ(taps, 1) << "slid out of reach";

  Element& field = st.root().add("field");
  field.isInput = true;
  field.x = 480;
  field.y = 900;
  field.width = 720;
  // At 96 high it grows 24 up and down and so reaches 972, which puts 960 and 965 within reach and
  // 990 outside. No Tap handler is bound: being an input is enough to be found.
  field.height = 96;  // 852..948
  st.touchBegin(480, 960);
  st.touchEnd(480, 960);
  EXPECT_EQ(st.focusedInput(), &field) << "12 under the field";
  st.touchBegin(480, 965);
  EXPECT_EQ(st.focusedInput(), &field) << "still near it: the keyboard stays";
  st.touchEnd(480, 965);
  st.touchBegin(480, 990);
  EXPECT_EQ(st.focusedInput(), nullptr) << "out of reach";
}

}  // namespace
}  // namespace md
