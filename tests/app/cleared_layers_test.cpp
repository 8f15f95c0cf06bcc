// Another's code may clear a layer a screen built on: what the screen kept of it goes with
// it, its handlers and descriptions touch nothing that stood there, and it builds afresh.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "entry/entry_screen.h"
#include "tests/entry/entry_fixture.h"
#include "tests/menu/menu_fixture.h"
#include "tests/results/results_fixture.h"

namespace md::testing {
namespace {

// Finds a screen by its dynamic type, so that a test can read the controls it keeps. The throw
// fails the test at once when the app holds no such screen.
template <class Wanted>
Wanted& screenOf(App& app) {
  for (const auto& s : app.screens())
    if (auto* w = dynamic_cast<Wanted*>(s.get())) return *w;
  throw std::logic_error("no such screen");
}

// Reaches every screen's code that runs without a tap on one of its own elements.
void reachEveryScreen(Driver& d) {
  std::vector<SemanticNode> nodes;
  // Calls describe on each screen directly, so its code runs whether or not the screen is the one
  // in view.
  for (const auto& s : d.app().screens()) s->describe(nodes);
  d.semantics();
  d.dump();
  // A press, a move of 180 to the left and a release send one whole gesture through the touch
  // handlers; the ticks after it give the per-tick code its turn.
  d.down(480, 900);
  d.move(300, 900);
  d.up(300, 900);
  d.tick(3);
}

TEST(ClearedLayers, TheResultsOnAClearedLayerAreForgottenAndArriveAfresh) {
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    ResultsApp r(language);
    ASSERT_EQ(r.page(), 2);
    const EntryControls& entry = screenOf<EntryScreen>(r.app()).controls();
    // The pointer must be set at this point, or the null checks after the clearing would pass
    // without proving anything.
    ASSERT_NE(entry.people[0].dateLine.get(), nullptr) << "the header took the entry's date line";

    r.app().layer(Layer::Results).clearChildren();
    EXPECT_EQ(entry.people[0].dateLine.get(), nullptr) << "it went with the results layer";
    EXPECT_EQ(entry.people[1].dateLine.get(), nullptr);
    reachEveryScreen(*r.driver);
    EXPECT_TRUE(r.app().layer(Layer::Results).children().empty()) << "nothing was put back";

    // Entering the step is what builds the screen: the ticks in reachEveryScreen left the layer
    // empty.
    r.app().flow.goAndPlay(Step::Results);
    r.driver->tick(2);
    ASSERT_TRUE(r.exists("screenguide" + r.sfx()));
    EXPECT_EQ(r.page(), 2);
    r.tapLeft();
    EXPECT_EQ(r.page(), 3) << "the side areas built again turn the page";
    EXPECT_EQ(r.el("resultsheader.date1").text, dateLine(r.state().person[0]));
  }
}

// The dumped state has the key only while there is a pager. Its steps count from 1, so 0 can stand
// for no pager.
int pagerStep(Driver& d) {
  const auto state = d.dump()["state"];
  return state.contains("pasoinstrucciones") ? state["pasoinstrucciones"].get<int>() : 0;
}

TEST(ClearedLayers, TheMenuOnAClearedLayerIsForgottenAndBuiltAgainWhenItOpens) {
  MemoryStoreOpener store;
  MenuRun m(store);
  m.openMenu();
  m.tap("botonmenu1");
  m.tap("rightstep");
  // Moving on to step 2 first lets the 1 expected at the end tell a new pager from the old one
  // kept.
  ASSERT_EQ(pagerStep(m.driver()), 2);

  m.app().layer(Layer::Menu).clearChildren();
  EXPECT_EQ(pagerStep(m.driver()), 0) << "the pager went with its layer";
  reachEveryScreen(m.driver());

  m.app().flow.goAndHold(Step::MainMenu);
  m.driver().tick();
  EXPECT_TRUE(m.shown("mainmenupanel"));
  m.tap("botonmenu1");
  EXPECT_EQ(pagerStep(m.driver()), 1) << "a new pager, from its first step";
  m.tap("gobackmenu");
  EXPECT_EQ(m.app().flow.step(), Step::MainMenu) << "the back button built again takes the way back";
}

// Where the user stands on the main screen when other code clears its layer.
struct MainLayerCase {
  const char* where;
  std::function<void(EntryApp&)> getThere;  // from the holding "first"
};

// Presses 100 above the dial's centre and moves to 100 right of it, a quarter turn, with no
// release. The dial is therefore still in use when the layer is cleared.
void fingerOnTheMonthDial(EntryApp& a) {
  double x, y;
  std::string error;
  ASSERT_TRUE(a.driver->centreOf("meses_mc", x, y, error)) << error;
  a.driver->down(x, y - 100);
  a.driver->move(x + 100, y);
  ASSERT_EQ(a.person(0).activeDial, DialInUse::Month);
}

// Each case stops in the middle of something that works on the layer's elements: an open text
// field, a dial or drum still held down, or a reveal under way.
const MainLayerCase kMainLayerCases[] = {
    {"typing a name", [](EntryApp& a) { a.run("tap @name1\ntype ana\n"); }},
    {"turning a dial", fingerOnTheMonthDial},
    {"turning the second person's drum",
     [](EntryApp& a) { a.run(kPerson1Complete + "tap @boton2\ndown @yeartarget\nmove 0 0\n"); }},
    {"in the reveal",
     [](EntryApp& a) {
       a.run(kPerson1Complete + "tap @boton2\n" + kPerson2Complete + "tap @boton3\ntick 10\n");
       ASSERT_EQ(a.driver->app().flow.step(), Step::Reveal);
     }},
};

// Every key, a line typed and the ticks that carry a reveal on to the results.
const char* const kWhileCleared =
    "key enter\nkey backspace\ntype x\nkey tab\nkey up\nkey down\nkey left\nkey right\n"
    "key space\nkey shift-tab\nkey pageup\nkey pagedown\nkey other\ntick 300\n";

TEST(ClearedLayers, TheMainScreenOnAClearedLayerDoesNothingAndIsBuiltAgainAtTheNextStart) {
  for (const char* language : {"en", "es"}) {
    for (const MainLayerCase& c : kMainLayerCases) {
      SCOPED_TRACE(std::string(language) + ", " + c.where);
      EntryApp a(language);
      c.getThere(a);
      App& app = a.driver->app();
      app.layer(Layer::Main).clearChildren();
      // The screen's handle to a button that went with the layer has to read null rather than
      // point at a destroyed element.
      EXPECT_EQ(screenOf<EntryScreen>(app).controls().buttons[0].get(), nullptr);
      reachEveryScreen(*a.driver);
      a.run(kWhileCleared);
      EXPECT_EQ(app.stage.focusedInput(), nullptr);
      // An entry state entered with nothing built binds nothing to the whole display.
      app.flow.goAndHold(Step::SecondPerson);
      // The first pass met handlers bound before the clearing; this one meets a step entered when
      // its elements were already gone.
      reachEveryScreen(*a.driver);
      a.run(kWhileCleared);
      EXPECT_TRUE(app.layer(Layer::Main).children().empty()) << "nothing was put back";

      // Start is played and not held because it has to run on by itself into FirstPerson, which
      // the second tick confirms.
      app.flow.goAndPlay(Step::Start);
      a.driver->tick(2);
      ASSERT_EQ(app.flow.step(), Step::FirstPerson);
      // Going through the whole entry by script shows that the rebuilt fields, dials, drums and
      // buttons are bound again, not merely drawn.
      a.run(kPerson1Complete + "tap @boton2\n" + kPerson2Complete);
      EXPECT_TRUE(a.state().readyToCalculate) << "both people entered anew";
      EXPECT_EQ(a.el("boton3").look, "red1");
      a.run("tap @boton3\ntick 200\n");
      EXPECT_NE(app.flow.step(), Step::Reveal) << "the reveal ran to its end";
      EXPECT_EQ(a.el("resultsheader.date1").text, dateLine(a.person(0)));
      EXPECT_EQ(a.el("resultsheader.namelines2").text, nameLines(a.person(1)));
    }
  }
}

}  // namespace
}  // namespace md::testing
