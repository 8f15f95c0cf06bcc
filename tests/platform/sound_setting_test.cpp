/*
 * Drives whole runs of the app through the language screen's sound button and checks the outcome
 * in the settings, the lamp, the recorded events and the store. A muted click must still be played
 * as an effect but leave no "sound" event, so the two are counted apart. A relaunch is a second
 * run over the same store opener, which therefore has to outlive both runs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/temporary_folder.h"
#include "content/content.h"
#include "platform/sqlite/sqlite_store.h"
#include "tests/menu/menu_fixture.h"

namespace md {
namespace {

using testing::MenuRun;

// An empty name counts the sounds of every name. The count covers all the events recorded so far,
// so a caller that wants only the new ones compares it with an earlier count.
int sounds(const MenuRun& m, const std::string& name = "") {
  int n = 0;
  for (const auto& e : m.rec.events)
    if (e.value("event", "") == "sound" && (name.empty() || e.value("name", "") == name)) ++n;
  return n;
}

struct Copy {
  const char* device;
  const char* screen;
  const char* button;
  const char* lamp;
  Language language;
};
constexpr Copy kCopies[] = {{"en", "menuscreen4", "butsound", "burbusound", Language::English},
                            {"es", "menuscreen4e", "butsound2", "burbusoundb", Language::Spanish}};

TEST(SoundSetting, OnByDefaultAndTheLanguageScreensButtonTurnsItOffAndOnForGood) {
  for (const Copy& c : kCopies) {
    SCOPED_TRACE(c.device);
    MemoryStoreOpener store;
    MenuRun m(store, c.device);
    EXPECT_TRUE(m.state().settings.sound);
    m.openMenu();
    m.tap("botonmenu4");
    ASSERT_EQ(m.label(), c.screen);
    EXPECT_EQ(m.element(c.button).child("label")->text, m.texts(c.language).ui("language.sound"));
    EXPECT_EQ(m.look(c.lamp), "on");

    const int clicks = m.plays("click"), heard = sounds(m);
    m.tap(c.button);
    EXPECT_FALSE(m.state().settings.sound);
    EXPECT_EQ(m.look(c.lamp), "off");
    EXPECT_EQ(m.plays("click"), clicks + 1) << "the click is still seen";
    EXPECT_EQ(sounds(m), heard) << "but no longer heard";
    // The whole list is compared, so a repeated write, a missing flush or a flush ahead of the
    // write fails here too.
    EXPECT_EQ(m.storeCalls(), (std::vector<std::string>{"write sound=false", "flush"}));
    EXPECT_EQ(store.committed["sound"], "false");
    EXPECT_EQ(m.label(), c.screen) << "the screen holds";

    // Silent everywhere: the back button, the doors, the main screen's buttons.
    m.script("tap @" + std::string(c.device == std::string("en") ? "gobackmenu" : "regresarmenu") +
             "\ntap @botonmenu5\ntick 14\ntap @boton1\ntick 5");
    EXPECT_EQ(sounds(m), heard);

    m.openMenu();
    m.tap("botonmenu4");
    EXPECT_EQ(m.look(c.lamp), "off") << "the screen shows what is stored";
    m.tap(c.button);
    EXPECT_TRUE(m.state().settings.sound);
    EXPECT_EQ(m.look(c.lamp), "on");
    // This counts over the whole run. The tap that turned the sound off added no sound, so the one
    // click comes from this tap: the new setting already applies when the tap's own click is
    // sounded, in both directions.
    EXPECT_EQ(sounds(m, "click"), 1) << "turning it on is heard";
    EXPECT_EQ(store.committed["sound"], "true");
  }
}

// Off in one launch, still off in the next; the other settings are untouched by it.
void turnOffThenRelaunch(SettingsStoreOpener& store) {
  {
    // The block ends the first run before the second starts, so the second can learn of the change
    // only through the store.
    MenuRun first(store);
    first.openMenu();
    first.script("tap @botonmenu4\ntap @butsound");
    ASSERT_FALSE(first.state().settings.sound);
  }
  MenuRun second(store);
  EXPECT_FALSE(second.state().settings.sound);
  EXPECT_EQ(second.state().settings.coverskin, "red");
  EXPECT_EQ(second.state().settings.language, Language::English);
  second.script("tap @boton1\ntick 3");
  EXPECT_EQ(sounds(second), 0);
  second.openMenu();
  second.tap("botonmenu4");
  EXPECT_EQ(second.look("burbusound"), "off");
}

TEST(SoundSetting, SurvivesARelaunch) {
  MemoryStoreOpener memory;
  turnOffThenRelaunch(memory);
}

TEST(SoundSetting, SurvivesARelaunchOverTheSqliteStore) {
  const TemporaryFolder folder("matchdial-sound");
  ASSERT_TRUE(folder.ok());
  const std::filesystem::path& dir = folder.path();
  {
    struct QuietLog : DebugLog {
      void line(const std::string&) override {}
    } log;
    // Declared after the folder and the log, and so destroyed before them: the store still has
    // both while it closes.
    SqliteStoreOpener store(dir, log);
    turnOffThenRelaunch(store);
  }
}

TEST(SoundSetting, AnythingStoredButFalseLeavesTheSoundOn) {
  for (const char* stored : {"true", "", "0", "off", "FALSE"}) {
    MemoryStoreOpener store;
    // Put in place before the run is made, since the setting is checked right after launch. Only
    // the exact text "false" turns the sound off, and case counts: "FALSE" leaves it on just as
    // "true" does.
    store.committed["sound"] = stored;
    MenuRun m(store);
    EXPECT_TRUE(m.state().settings.sound) << "'" << stored << "'";
  }
}

}  // namespace
}  // namespace md
