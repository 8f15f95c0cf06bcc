#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/test_driver.h"
#include "tests/entry/entry_fixture.h"

namespace md {
namespace {

using testing::kPerson1Complete;
using testing::kPerson2Complete;
using testing::kTicksToFirst;

// 6 CSS px on a phone 360 CSS px wide, where the stage's 960 fill the width.
constexpr double kSixCssPx = 6 * kStageWidth / 360;

enum class Side { Left, Right, Above, Below };

// Each screen's small controls, and the sides where a finger just beside one is meant for
// it: every side that is not another control's box or the stage's edge.
struct Screen {
  const char* name;
  std::string script;  // from the launch
  struct Near {
    const char* control;
    std::vector<Side> sides;
  };
  std::vector<Near> near;
};

const std::string kResults = kPerson1Complete + "tap @boton2\n" + kPerson2Complete + "tap @boton3\ntick 260";
const Screen kScreens[] = {
    {"main", "",
     {{"menubut", {Side::Left, Side::Right, Side::Above, Side::Below}},
      {"boton1", {Side::Left, Side::Right, Side::Above}},
      {"boton2", {Side::Left, Side::Right, Side::Above}}}},
    {"menu", "tap @menubut\ntick 18",
     {{"gobackhome1", {Side::Left, Side::Right, Side::Above, Side::Below}},
      {"gobackhome2", {Side::Left, Side::Right, Side::Above, Side::Below}}}},
    {"instructions", "tap @menubut\ntick 18\ntap @botonmenu1",
     {{"gobackmenu", {Side::Left, Side::Right, Side::Above, Side::Below}},
      {"leftstep", {Side::Left, Side::Right, Side::Below}},
      {"rightstep", {Side::Left, Side::Right, Side::Below}}}},
    {"results", kResults,
     {{"lateralizquierdo", {Side::Right, Side::Above, Side::Below}},
      {"lateralderecho", {Side::Left, Side::Above, Side::Below}},
      {"botonexit", {Side::Left, Side::Right, Side::Above, Side::Below}},
      {"botonrestart", {Side::Left, Side::Right, Side::Above, Side::Below}},
      {"botonshare", {Side::Left, Side::Right, Side::Above, Side::Below}}}},
};

void beside(const Element::Box& b, Side side, double by, double& x, double& y) {
  x = (b.left + b.right) / 2;
  y = (b.top + b.bottom) / 2;
  if (side == Side::Left) x = b.left - by;
  if (side == Side::Right) x = b.right + by;
  if (side == Side::Above) y = b.top - by;
  if (side == Side::Below) y = b.bottom + by;
}

Event eventOf(const Element& e) { return e.hasHandler(Event::Tap) ? Event::Tap : Event::TouchBegin; }

std::unique_ptr<Driver> launched(const std::string& script) {
  auto d = std::make_unique<Driver>(DriverOptions{}, EventSink{});
  d->tick(kTicksToFirst);
  testing::run(*d, script);
  return d;
}

TEST(TouchTargets, AFingerSixCssPixelsBesideASmallControlLandsOnIt) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    auto d = launched(s.script);
    Stage& st = d->app().stage;
    for (const auto& n : s.near) {
      Element* e = st.find(n.control);
      ASSERT_TRUE(e && e->shown()) << n.control;
      for (Side side : n.sides) {
        double x, y;
        beside(e->stageBounds(), side, kSixCssPx, x, y);
        Element* hit = st.hitTest(x, y, eventOf(*e));
        EXPECT_EQ(hit ? hit->name : "(nothing)", n.control) << "side " << static_cast<int>(side);
      }
    }
  }
}

// Between two neighbours a finger goes to the nearer; on a neighbour's box, to it.
TEST(TouchTargets, BetweenNeighboursTheNearerTakesTheFingerAndABoxKeepsItsOwn) {
  struct Between {
    const char* screen;
    double x, y;
    const char* lands;
  };
  const Between cases[] = {
      {"results", 320, 1586, "botonexit"},      // 20 right of EXIT, 30 left of RESTART
      {"results", 330, 1586, "botonrestart"},   // 30 / 20
      {"results", 630, 1586, "botonrestart"},
      {"results", 645, 1586, "botonshare"},
      {"results", 80, 1140, "lateralizquierdo"},
      {"main", 480, 1540, "boton3"},            // boton3's own box, under the year drum's
      {"main", 270, 1565, "boton1"},            // beside PERSON 1's corner, off boton3's box
      {"main", 390, 1600, "boton3"},            // just inside boton3's box, near PERSON 1
  };
  for (const Between& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
    const Screen* s = nullptr;
    for (const Screen& k : kScreens)
      if (std::string(k.name) == c.screen) s = &k;
    ASSERT_NE(s, nullptr);
    auto d = launched(s->script);
    Element* want = d->app().stage.find(c.lands);
    ASSERT_NE(want, nullptr);
    Element* hit = d->app().stage.hitTest(c.x, c.y, eventOf(*want));
    EXPECT_EQ(hit ? hit->name : "(nothing)", c.lands);
  }
}

TEST(TouchTargets, ATapSixCssPixelsLeftOfTheMenuButtonOpensTheMenu) {
  auto d = launched("");
  Element* menu = d->app().stage.find("menubut");
  ASSERT_NE(menu, nullptr);
  double x, y;
  beside(menu->stageBounds(), Side::Left, kSixCssPx, x, y);
  testing::run(*d, "tap " + std::to_string(x) + " " + std::to_string(y) + "\ntick 18");
  EXPECT_EQ(d->app().flow.label(), "mainmenu");
}

}  // namespace
}  // namespace md
