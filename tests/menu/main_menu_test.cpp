/*
 * Drives the menu from its opening to each way out, in both languages where the copies differ.
 * MenuRun launches an app over a store the test owns, sends taps and ticks, and records events
 * such as clip starts. The tests then read the flow label, the state's area and the visibility and
 * looks of elements. Timing is part of what is checked, so the tick counts matter: 18 to open the
 * menu and 14 to leave it.
 */
#include <gtest/gtest.h>

#include "content/content.h"
#include "tests/menu/menu_fixture.h"

namespace md {
namespace {

using testing::MenuRun;

TEST(MenuOpening, BackgroundTakesTheLanguageLookAtTheFirstStepAndTheMenuHoldsAt18) {
  for (const char* device : {"en", "es"}) {
    const bool spanish = std::string(device) == "es";
    MemoryStoreOpener store;
    MenuRun m(store, device);
    // A bare tap instead of openMenu, which would run all 18 ticks at once and hide the moment the
    // menu comes to rest.
    m.tap("menubut");
    EXPECT_EQ(m.label(), "menu") << device;
    EXPECT_EQ(m.look("blackbackgroundmenu"), spanish ? "menu2" : "menu") << device << ": in place behind the doors";
    EXPECT_FALSE(m.shown("mainlayer")) << device;
    m.driver().tick(17);
    // After 17 ticks the opening is still playing; the single tick below has to bring it to its
    // hold.
    EXPECT_FALSE(m.app().flow.holding()) << device;
    m.driver().tick(1);
    EXPECT_EQ(m.label(), "mainmenu") << device;
    EXPECT_TRUE(m.app().flow.holding()) << device;
    EXPECT_EQ(m.state().area, Area::MainMenu) << device;
    EXPECT_FALSE(m.shown("gobackmenu")) << device;
    EXPECT_FALSE(m.shown("regresarmenu")) << device;
    const Language lang = spanish ? Language::Spanish : Language::English;
    for (int n = 1; n <= 5; ++n)
      EXPECT_EQ(m.element("botonmenu" + std::to_string(n) + ".label").text,
                m.texts(lang).ui("menu.entry" + std::to_string(n)))
          << device << " entry " << n;
  }
}

// One menu entry in one language, with the names that tell its copy apart. The English screens go
// with gobackmenu and the Spanish ones, whose names end in e, with regresarmenu.
struct EntryCase {
  bool spanish;
  int entry;
  const char* state;
  const char* back;   // shown on the screen
  const char* other;  // hidden on it
};

TEST(MenuEntries, EachEntryOpensTheCopyOfTheLanguageWithItsBackButton) {
  // Four entries in each language; the fifth opens no screen but leaves the menu, and is covered
  // with the other ways out.
  const EntryCase cases[] = {
      {false, 1, "menuscreen1", "gobackmenu", "regresarmenu"},  {false, 2, "menuscreen2", "gobackmenu", "regresarmenu"},
      {false, 3, "menuscreen3", "gobackmenu", "regresarmenu"},  {false, 4, "menuscreen4", "gobackmenu", "regresarmenu"},
      {true, 1, "menuscreen1e", "regresarmenu", "gobackmenu"},  {true, 2, "menuscreen2e", "regresarmenu", "gobackmenu"},
      {true, 3, "menuscreen3e", "regresarmenu", "gobackmenu"},  {true, 4, "menuscreen4e", "regresarmenu", "gobackmenu"},
  };
  for (const EntryCase& c : cases) {
    const std::string what = std::string(c.state);
    MemoryStoreOpener store;
    MenuRun m(store, c.spanish ? "es" : "en");
    m.openMenu();
    // Opening the menu may already have played the clip, so the checks compare against this count
    // and not against zero.
    const int buttonsBefore = m.plays("button");
    m.tap("botonmenu" + std::to_string(c.entry));
    EXPECT_EQ(m.label(), c.state) << what;
    EXPECT_TRUE(m.app().flow.holding()) << what;
    EXPECT_EQ(m.state().area, Area::MenuScreen) << what;
    EXPECT_EQ(m.look("blackbackgroundmenu"), "blank") << what;
    EXPECT_TRUE(m.shown(c.state)) << what << ": the screen's own artwork shows";
    EXPECT_FALSE(m.shown("mainmenupanel")) << what;
    EXPECT_TRUE(m.shown(c.back)) << what;
    EXPECT_FALSE(m.shown(c.other)) << what;
    // One play for opening the screen; the return through the back button must add exactly one
    // more.
    EXPECT_EQ(m.plays("button"), buttonsBefore + 1) << what;

    m.tap(c.back);
    EXPECT_EQ(m.label(), "mainmenu") << what;
    EXPECT_EQ(m.look("blackbackgroundmenu"), c.spanish ? "menu2" : "menu") << what;
    EXPECT_FALSE(m.shown(c.back)) << what << ": the main menu hides the back buttons again";
    EXPECT_FALSE(m.shown(c.state)) << what;
    EXPECT_TRUE(m.shown("mainmenupanel")) << what;
    EXPECT_EQ(m.plays("button"), buttonsBefore + 2) << what;
    // Ticks well past the return show that the menu stays at its hold instead of playing on.
    m.driver().tick(20);
    EXPECT_EQ(m.label(), "mainmenu") << what << ": the main menu holds";
  }
}

TEST(MenuEntries, TheBackKeyReturnsAtOnceFromAScreenAndClosesTheMainMenu) {
  MemoryStoreOpener store;
  MenuRun m(store);
  m.openMenu();
  m.tap("botonmenu3");
  // Taken after the tap that opened the screen, so that tap's own feedback is not counted against
  // the Back key.
  const int buttons = m.plays("button");
  m.script("key back");
  EXPECT_EQ(m.label(), "mainmenu");
  EXPECT_TRUE(m.app().flow.holding());
  EXPECT_EQ(m.plays("button"), buttons) << "no feedback on the Back key";
  EXPECT_FALSE(m.shown("gobackmenu"));
  EXPECT_FALSE(m.app().hasQuit());

  // The same key now acts on the main menu itself: it starts the way out, which ends on the main
  // screen without quitting the app.
  m.script("key back");
  EXPECT_EQ(m.label(), "regresar2");
  m.driver().tick(14);
  EXPECT_EQ(m.label(), "first");
  EXPECT_FALSE(m.app().hasQuit());
}

// Leaves by each of three buttons and compares the state with that of an untouched app, so that a
// field the reset forgets shows up without being listed here.
TEST(MenuEntries, EveryWayOutClosesTheDoorsOntoAnEmptyMainScreen) {
  for (const char* way : {"botonmenu5", "gobackhome1", "gobackhome2"}) {
    MemoryStoreOpener store;
    // Never touched after its launch, it supplies the reference state for the comparison below.
    MenuRun fresh(store);
    MenuRun m(store);
    // Halfway through person 2's entry.
    m.state().person[0].name = "Ana Lopez";
    m.state().person[0].month = 3;
    m.state().person[0].monthTouched = true;
    // The menu is opened from person 2's state, so ending at "first" shows that leaving does not
    // simply resume where the user was.
    m.app().flow.goAndHold(Step::SecondPerson);
    m.state().person[1].name = "Luis";
    m.openMenu();
    const int buttons = m.plays("button");
    m.tap(way);
    EXPECT_EQ(m.label(), "regresar2") << way;
    EXPECT_EQ(m.plays("button"), buttons) << way << ": leaving plays no feedback";
    // The way out takes 14 ticks in all: the doors are closed at 12, and two more reach "first".
    m.driver().tick(12);
    EXPECT_DOUBLE_EQ(m.element("dummyomni").opacity, 0.96) << way << ": the doors are closed";
    m.driver().tick(2);
    EXPECT_EQ(m.label(), "first") << way;
    EXPECT_TRUE(m.shown("mainlayer")) << way;
    EXPECT_EQ(m.app().stage.find("blackbackgroundmenu"), nullptr) << way << ": the menu is gone";
    // The set-up resets the entries and leaves the current dial as it stood.
    nlohmann::ordered_json now = stateJson(m.state()), atLaunch = stateJson(fresh.state());
    // These two keys are dropped from both sides, since leaving the menu does not reset them.
    for (const char* kept : {"CurrentDial", "CurrentDial2"}) {
      now.erase(kept);
      atLaunch.erase(kept);
    }
    EXPECT_EQ(now, atLaunch) << way << ": both entries as at launch";
    // The key has to be absent from the dump, not merely zero.
    EXPECT_EQ(m.driver().dump()["state"].count("pasoinstrucciones"), 0u) << way;
    // The menu opens again as new.
    m.openMenu();
    EXPECT_EQ(m.label(), "mainmenu") << way;
    // Opening an entry as well shows that the menu's elements were built again and respond after
    // having been removed.
    m.tap("botonmenu1");
    EXPECT_EQ(m.label(), "menuscreen1") << way;
  }
}

}  // namespace
}  // namespace md
