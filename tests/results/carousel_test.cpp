// The carousel driven by touches: the release rule at and around its bounds on every page,
// long drags, side taps, and fingers that leave the strip.
#include <cmath>

#include <gtest/gtest.h>

#include "app/layout.h"
#include "tests/results/results_fixture.h"

namespace md {
namespace {

using testing::ResultsApp;

struct Release {
  int from;
  double dx;  // the strip's distance from the rest position at the release
  int to;
};

// Each page at and around both bounds: exactly 200 snaps back, 201 turns.
constexpr Release kReleases[] = {
    {1, 201, 4},  {1, 200, 1},  {1, 199, 1},  {1, -199, 1}, {1, -200, 1}, {1, -201, 2},
    {2, 201, 1},  {2, 200, 2},  {2, 199, 2},  {2, -199, 2}, {2, -200, 2}, {2, -201, 3},
    {3, 201, 2},  {3, 200, 3},  {3, 199, 3},  {3, -199, 3}, {3, -200, 3}, {3, -201, 4},
    {4, 201, 3},  {4, 200, 4},  {4, 199, 4},  {4, -199, 4}, {4, -200, 4}, {4, -201, 1},
    // However far the strip goes, one release turns one page.
    {1, -2880, 2}, {2, 2880, 1}, {4, -2880, 1}, {3, 1000, 2},
};

TEST(Carousel, ReleaseRuleOnEveryPage) {
  for (const Release& r : kReleases) {
    for (const char* language : {"en", "es"}) {
      SCOPED_TRACE(::testing::Message() << language << " page " << r.from << " released at " << r.dx);
      ResultsApp a(language);
      a.goToPage(r.from);
      ASSERT_EQ(a.page(), r.from);
      const int flipsBefore = a.flips();
      // Steps short enough that the finger stays over the strip it pulls along.
      a.drag(r.dx, 1 + static_cast<int>(std::abs(r.dx) / 100));
      EXPECT_EQ(a.page(), r.to);
      EXPECT_DOUBLE_EQ(a.stripX(), carousel::restPosition(r.to));
      EXPECT_EQ(a.flips() - flipsBefore, r.to == r.from ? 0 : 1);
    }
  }
}

TEST(Carousel, TheStripFollowsTheFingerAlongXOnlyAndTheSideAreasStepAside) {
  ResultsApp a;
  Element& strip = a.el("screenguide");
  a.driver->down(500, 944);
  EXPECT_DOUBLE_EQ(*a.state().pageOffset[0], 480 - 500);
  EXPECT_EQ(a.el("lateralizquierdo").x, layout::kSideLeftAway);
  EXPECT_EQ(a.el("lateralderecho").x, layout::kSideRightAway);
  a.driver->move(350, 1200);
  EXPECT_DOUBLE_EQ(strip.x, 330);
  EXPECT_DOUBLE_EQ(strip.y, layout::kStripY);
  a.driver->move(900, 700);
  EXPECT_DOUBLE_EQ(strip.x, 880);
  a.driver->up(900, 700);
  EXPECT_EQ(a.el("lateralizquierdo").x, layout::kSideLeft.x);
  EXPECT_EQ(a.el("lateralderecho").x, layout::kSideRight.x);
  EXPECT_EQ(a.page(), 1);
}

TEST(Carousel, ATouchThatLiftsWithoutMovingStopsTheHintAndNothingElse) {
  ResultsApp a;
  Element& hint = a.el("flechaslados");
  ASSERT_TRUE(hint.clip->playing);
  a.driver->down(480, 944);
  a.driver->up(480, 944);
  EXPECT_EQ(a.page(), 2);
  EXPECT_DOUBLE_EQ(a.stripX(), 480);
  EXPECT_EQ(a.flips(), 0);
  EXPECT_FALSE(hint.clip->playing);
  EXPECT_EQ(hint.clip->label(), "start");
}

struct SideTaps {
  bool left;
  int from;
  int to;
};

constexpr SideTaps kSideTaps[] = {{true, 1, 2},  {true, 2, 3},  {true, 3, 4},  {true, 4, 1},
                                  {false, 1, 4}, {false, 2, 1}, {false, 3, 2}, {false, 4, 3}};

TEST(Carousel, SideTapsStepOnePageWithWrapAround) {
  for (const SideTaps& t : kSideTaps) {
    SCOPED_TRACE(::testing::Message() << (t.left ? "left" : "right") << " from " << t.from);
    ResultsApp a;
    a.goToPage(t.from);
    const int flipsBefore = a.flips();
    t.left ? a.tapLeft() : a.tapRight();
    EXPECT_EQ(a.page(), t.to);
    EXPECT_DOUBLE_EQ(a.stripX(), carousel::restPosition(t.to));
    EXPECT_EQ(a.flips() - flipsBefore, 1);
    EXPECT_FALSE(a.el("flechaslados").clip->playing);
  }
}

TEST(Carousel, FourTapsOnOneSideComeBackToTheSamePage) {
  for (int from = 1; from <= 4; ++from) {
    for (bool left : {true, false}) {
      ResultsApp a("es");
      a.goToPage(from);
      const int flipsBefore = a.flips();
      for (int k = 0; k < 4; ++k) left ? a.tapLeft() : a.tapRight();
      EXPECT_EQ(a.page(), from) << (left ? "left" : "right") << " from " << from;
      EXPECT_EQ(a.flips() - flipsBefore, 4);
    }
  }
}

TEST(Carousel, ATouchThatEndsOverTheSideAreaItBeganOnTurnsOnePageAtMost) {
  ResultsApp a;
  // Down on the left area, away and back: the strip is at rest again, so the tap counts.
  a.driver->down(45, 944);
  a.driver->move(-400, 944);
  a.driver->move(45, 944);
  a.driver->up(45, 944);
  EXPECT_EQ(a.page(), 3);
  EXPECT_EQ(a.flips(), 1);
  // Down on the right area, a fast flick to the left lifted back over the area: the
  // release turns the page and the tap does not turn it back.
  a.driver->down(915, 944);
  a.driver->move(600, 944);
  a.driver->up(915, 944);
  EXPECT_EQ(a.page(), 4);
  EXPECT_EQ(a.flips(), 2);
}

struct LeaveTheStrip {
  double dx;      // where the strip was when the finger left it
  double liftY;   // where the finger lifted, off the strip
  int to;
};

constexpr LeaveTheStrip kLeaves[] = {{-330, 200, 3}, {330, 1600, 1}, {-120, 200, 2}, {150, 1700, 2}};

TEST(Carousel, AFingerThatLeavesTheStripStillSettlesItOnAPage) {
  for (const LeaveTheStrip& l : kLeaves) {
    SCOPED_TRACE(::testing::Message() << l.dx << " lifted at y " << l.liftY);
    ResultsApp a;
    a.driver->down(480, 944);
    a.driver->move(480 + l.dx, 944);
    a.driver->move(480 + l.dx - 50, l.liftY);  // off the strip: the strip no longer follows
    EXPECT_DOUBLE_EQ(a.stripX(), 480 + l.dx);
    a.driver->up(480 + l.dx - 50, l.liftY);
    EXPECT_EQ(a.page(), l.to);
    EXPECT_DOUBLE_EQ(a.stripX(), carousel::restPosition(l.to));
    EXPECT_EQ(a.flips(), l.to == 2 ? 0 : 1);
    EXPECT_EQ(a.el("lateralizquierdo").x, layout::kSideLeft.x);
    EXPECT_EQ(a.el("lateralderecho").x, layout::kSideRight.x);
  }
}

TEST(Carousel, MovesOfAFingerThatCameDownElsewhereDoNotDragTheStrip) {
  ResultsApp a;
  a.driver->down(480, 250);  // on the header
  a.driver->move(100, 944);
  a.driver->up(100, 944);
  EXPECT_EQ(a.page(), 2);
  EXPECT_DOUBLE_EQ(a.stripX(), 480);
}

}  // namespace
}  // namespace md
