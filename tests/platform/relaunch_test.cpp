/*
 * Runs the menu twice over one settings store to check that a choice made in the first launch
 * decides how the second one starts. A shared helper picks gold and a language in one run, ends
 * that run, then reads the settings and looks of a new one. One test does this in memory, another
 * over SQLite in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/temporary_folder.h"
#include "platform/sqlite/sqlite_store.h"
#include "tests/menu/menu_fixture.h"

namespace md {
namespace {

using testing::MenuRun;

struct QuietLog : DebugLog {
  void line(const std::string& text) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

// Chooses gold and a language in the menu of one launch, then launches again over the
// same store with the other device language.
void chooseThenRelaunch(SettingsStoreOpener& store, bool chooseSpanish) {
  // The device language is the opposite of the one to be chosen and is the same in both launches,
  // so a second run that ignored the store would come up in the wrong language.
  const char* firstDevice = chooseSpanish ? "en" : "es";
  {
    MenuRun first(store, firstDevice);
    first.openMenu();
    first.tap("botonmenu3");
    first.tap(chooseSpanish ? "color6" : "color6b");
    first.script(chooseSpanish ? "key back\ntap @botonmenu4\ntap @butspan" : "key back\ntap @botonmenu4\ntap @buteng2");
    ASSERT_EQ(spanishFlag(first.state().settings.language), chooseSpanish);
  }
  MenuRun second(store, firstDevice);
  const std::string what = chooseSpanish ? "Spanish over an English device" : "English over a Spanish device";
  EXPECT_EQ(spanishFlag(second.state().settings.language), chooseSpanish) << what;
  EXPECT_EQ(second.state().settings.coverskin, "gold") << what;
  EXPECT_EQ(second.look("gate1"), "gold") << what;
  EXPECT_EQ(second.look("gate2"), "gold") << what;
  second.openMenu();
  EXPECT_EQ(second.look("blackbackgroundmenu"), chooseSpanish ? "menu2" : "menu") << what;
  second.tap("botonmenu1");
  EXPECT_EQ(second.label(), chooseSpanish ? "menuscreen1e" : "menuscreen1") << what;
  second.script("key back\ntap @botonmenu3");
  EXPECT_EQ(second.look(chooseSpanish ? "color6b" : "color6"), "on") << what;
}

TEST(MenuRelaunch, TheStoredSkinAndLanguageWinOnTheNextLaunch) {
  for (bool spanish : {true, false}) {
    MemoryStoreOpener memory;
    chooseThenRelaunch(memory, spanish);
  }
}

TEST(MenuRelaunch, TheSameOverTheSqliteStore) {
  const TemporaryFolder folder("matchdial-menu");
  ASSERT_TRUE(folder.ok());
  const std::filesystem::path& dir = folder.path();
  {
    // Declared before the store that is given it, so the log outlives the store.
    QuietLog log;
    SqliteStoreOpener store(dir, log);
    chooseThenRelaunch(store, true);
    EXPECT_TRUE(log.lines.empty());
  }
}

}  // namespace
}  // namespace md
