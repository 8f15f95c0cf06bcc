/*
 * Follows the vibration setting from its button to the lamp, the store and the pulses felt while a
 * wheel is turned. The first test switches it off and on in both languages and checks that the
 * sound is left alone; the second starts a new run on the same store, then tries other stored
 * texts.
 */
#include <gtest/gtest.h>

#include "content/content.h"
#include "tests/menu/menu_fixture.h"

namespace md {
namespace {

using testing::MenuRun;

// Element names of one language's screen. They are spelled out because the endings differ within
// one copy: butvibra2, but burbuvibrab.
struct Copy {
  const char* device;
  const char* screen;
  const char* button;
  const char* lamp;
  const char* soundLamp;
  Language language;
};
constexpr Copy kCopies[] = {{"en", "menuscreen4", "butvibra", "burbuvibra", "burbusound", Language::English},
                            {"es", "menuscreen4e", "butvibra2", "burbuvibrab", "burbusoundb", Language::Spanish}};

// Begins with a tap on boton1, so it must start from the screen a fresh run shows; a test inside
// the menu has to leave it first.
constexpr const char* kTurnAFullMonth = "tap @boton1\ntick 3\nturn @meses_mc 360 36";

TEST(VibrationSetting, OnAtFirstAndItsButtonTurnsItOffAndOnForGoodLeavingTheSoundAlone) {
  for (const Copy& c : kCopies) {
    SCOPED_TRACE(c.device);
    MemoryStoreOpener store;
    MenuRun m(store, c.device);
    EXPECT_TRUE(m.state().settings.haptics);
    m.openMenu();
    m.tap("botonmenu4");
    ASSERT_EQ(m.label(), c.screen);
    EXPECT_EQ(m.element(c.button).child("label")->text, m.texts(c.language).ui("language.vibration"));
    EXPECT_EQ(m.look(c.lamp), "on");

    m.tap(c.button);
    EXPECT_FALSE(m.state().settings.haptics);
    EXPECT_TRUE(m.state().settings.sound);
    EXPECT_EQ(m.look(c.lamp), "off");
    EXPECT_EQ(m.look(c.soundLamp), "on");
    EXPECT_EQ(m.storeCalls(), (std::vector<std::string>{"write haptics=false", "flush"}));
    EXPECT_EQ(store.committed["haptics"], "false");
    EXPECT_EQ(m.label(), c.screen) << "the screen holds";

    m.script("key back\ntap @botonmenu5\ntick 14");
    m.script(kTurnAFullMonth);
    EXPECT_TRUE(m.driver().haptics().pulses.empty()) << "nothing felt";
    // Shows that the wheel really turned; without it, an empty list of pulses would also pass if
    // the script had moved nothing. Sounds count when their name begins with "tick".
    int ticksHeard = 0;
    for (const auto& e : m.rec.events)
      ticksHeard += e.value("event", "") == "sound" && e.value("name", "").rfind("tick", 0) == 0;
    EXPECT_EQ(ticksHeard, 12) << "but the ratchet is still heard";

    m.openMenu();
    m.tap("botonmenu4");
    EXPECT_EQ(m.look(c.lamp), "off") << "the screen shows what is stored";
    m.tap(c.button);
    EXPECT_TRUE(m.state().settings.haptics);
    EXPECT_EQ(m.look(c.lamp), "on");
    EXPECT_EQ(store.committed["haptics"], "true");
  }
}

TEST(VibrationSetting, OffSurvivesARelaunchAndOnlyFalseTurnsItOff) {
  MemoryStoreOpener store;
  {
    // The inner scope ends the first run before the second one reads the same store.
    MenuRun first(store);
    first.openMenu();
    first.script("tap @botonmenu4\ntap @butvibra");
  }
  MenuRun second(store);
  EXPECT_FALSE(second.state().settings.haptics);
  EXPECT_TRUE(second.state().settings.sound);
  second.script(kTurnAFullMonth);
  EXPECT_TRUE(second.driver().haptics().pulses.empty());

  for (const char* stored : {"true", "", "0", "off", "FALSE"}) {
    MemoryStoreOpener other;
    // Put in the store before the run is built, since the settings are read then. Even "0", "off"
    // and "FALSE" leave vibration on.
    other.committed["haptics"] = stored;
    MenuRun m(other);
    EXPECT_TRUE(m.state().settings.haptics) << "'" << stored << "'";
  }
}

}  // namespace
}  // namespace md
