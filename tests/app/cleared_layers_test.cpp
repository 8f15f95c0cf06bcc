// Another's code may clear a layer a screen built on: what the screen kept of it goes with
// it, its handlers and descriptions touch nothing that stood there, and it builds afresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/entry_screen.h"
#include "tests/menu/menu_fixture.h"
#include "tests/results/results_fixture.h"

namespace md::testing {
namespace {

template <class Wanted>
Wanted& screenOf(App& app) {
  for (const auto& s : app.screens())
    if (auto* w = dynamic_cast<Wanted*>(s.get())) return *w;
  throw std::logic_error("no such screen");
}

// Reaches every screen's code that runs without a tap on one of its own elements.
void reachEveryScreen(Driver& d) {
  std::vector<SemanticNode> nodes;
  for (const auto& s : d.app().screens()) s->describe(nodes);
  d.semantics();
  d.dump();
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
    ASSERT_NE(entry.people[0].dateLine.get(), nullptr) << "the header took the entry's date line";

    r.app().layer(Layer::Results).clearChildren();
    EXPECT_EQ(entry.people[0].dateLine.get(), nullptr) << "it went with the results layer";
    EXPECT_EQ(entry.people[1].dateLine.get(), nullptr);
    reachEveryScreen(*r.driver);
    EXPECT_TRUE(r.app().layer(Layer::Results).children().empty()) << "nothing was put back";

    r.app().flow.goAndPlay(Step::Results);
    r.driver->tick(2);
    ASSERT_TRUE(r.exists("screenguide" + r.sfx()));
    EXPECT_EQ(r.page(), 2);
    r.tapLeft();
    EXPECT_EQ(r.page(), 3) << "the side areas built again turn the page";
    EXPECT_EQ(r.el("resultsheader.date1").text, dateLine(r.state().person[0]));
  }
}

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

}  // namespace
}  // namespace md::testing
