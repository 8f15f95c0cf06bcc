/*
 * Starts a closing from the menu or the results, taps a control of the closing screen three steps
 * in, and checks that the tap changed nothing. Each case has an app of its own and notes its
 * counts before the late tap to compare them after it. expectEmptyMainScreen then carries the
 * closing to its end, so the ticks have to add up: 3 before the tap, 10 to reach start and 1 more
 * to reach first.
 */
#include <gtest/gtest.h>

#include "app/layout.h"
#include "tests/menu/menu_fixture.h"
#include "tests/results/results_fixture.h"

namespace md {
namespace {

// A screen the doors are closing over takes no more touches: the closing runs its 13 steps
// and ends on an empty main screen whatever was tapped on the way.
struct LateTap {
  // Either "en" or "es", handed to the fixture. With "es" the ids of the results controls end in
  // 2.
  const char* device;
  const char* close;   // script that starts the closing
  const char* tapped;  // control tapped three steps into it
};

void expectClosingRunsOn(App& app, const std::string& closing, const std::string& what) {
  EXPECT_EQ(app.flow.label(), closing) << what;
  // A tap takes no tick, so the offset is still 3; a closing started again by the tap would show
  // 0.
  EXPECT_EQ(app.flow.offset(), 3) << what;
}

// Call this only with the closing three steps in: it plays ten ticks before it expects the start
// label.
void expectEmptyMainScreen(Driver& d, const std::string& what) {
  d.tick(10);
  EXPECT_EQ(d.app().flow.label(), "start") << what << ": the closing ends on its 13th step";
  d.tick(1);
  App& app = d.app();
  EXPECT_EQ(app.flow.label(), "first") << what;
  EXPECT_TRUE(app.flow.holding()) << what;
  EXPECT_EQ(app.state.area, Area::Main) << what;
  EXPECT_TRUE(app.layer(Layer::Main).visible) << what;
  EXPECT_EQ(app.layer(Layer::Doors).child("gate1")->x, layout::kGate1Away) << what << ": the doors are put away";
  EXPECT_EQ(app.layer(Layer::Doors).child("gate2")->x, layout::kGate2Away) << what;
  testing::run(d, "tap @menubut");
  EXPECT_EQ(app.flow.label(), "menu") << what << ": the main screen takes touches again";
}

TEST(DoorGuard, MenuControlsTappedWhileTheMenuClosesAreIgnored) {
  const LateTap cases[] = {
      {"en", "tap @botonmenu5", "botonmenu1"},  {"en", "tap @botonmenu5", "botonmenu2"},
      {"en", "tap @botonmenu5", "botonmenu3"},  {"en", "tap @botonmenu5", "botonmenu4"},
      {"en", "tap @botonmenu5", "botonmenu5"},  {"en", "tap @gobackhome1", "gobackhome2"},
      {"es", "tap @gobackhome2", "botonmenu1"}, {"es", "key back", "botonmenu4"},
  };
  for (const LateTap& c : cases) {
    const std::string what = std::string(c.device) + " " + c.close + ", then " + c.tapped;
    MemoryStoreOpener store;
    testing::MenuRun m(store, c.device);
    m.openMenu();
    m.script(c.close);
    m.driver().tick(3);
    // Counted once the closing has begun, so a sound made by the control that started it is
    // already included and only the late tap could raise the number.
    const int buttons = m.plays("button");
    m.tap(c.tapped);
    expectClosingRunsOn(m.app(), "regresar2", what);
    EXPECT_EQ(m.plays("button"), buttons) << what;
    EXPECT_EQ(m.state().area, Area::MainMenu) << what << ": the Back key still closes from here";
    expectEmptyMainScreen(m.driver(), what);
  }
}

TEST(DoorGuard, ResultsControlsTappedWhileTheResultsCloseAreIgnored) {
  const LateTap cases[] = {
      {"en", "tap @botonrestart", "botonshare"},        {"en", "tap @botonrestart", "botonexit"},
      {"en", "tap @botonrestart", "botonrestart"},      {"en", "tap @botonrestart", "lateralizquierdo"},
      {"en", "key back", "lateralderecho"},             {"es", "tap @botonrestart2", "botonshare2"},
      {"es", "key back", "botonexit2"},                 {"es", "tap @botonrestart2", "lateralizquierdo2"},
  };
  for (const LateTap& c : cases) {
    const std::string what = std::string(c.device) + " " + c.close + ", then " + c.tapped;
    testing::ResultsApp r(c.device);
    const int page = r.page();
    testing::run(*r.driver, c.close);
    r.driver->tick(3);
    // Noted just before the late tap. In the side area cases a tap that got through would turn the
    // page, which the flip count and the page number would both show.
    const int flips = r.flips();
    testing::run(*r.driver, std::string("tap @") + c.tapped);
    expectClosingRunsOn(r.app(), "regresar", what);
    EXPECT_EQ(r.rec.count("share"), 0) << what;
    EXPECT_EQ(r.rec.count("quit"), 0) << what;
    EXPECT_EQ(r.flips(), flips) << what;
    EXPECT_EQ(r.page(), page) << what;
    expectEmptyMainScreen(*r.driver, what);
  }
}

}  // namespace
}  // namespace md
