/*
 * Launches the app against prepared stores and checks what it settles on. The first test seeds a
 * SQLite store per table row, starts a driver on it, compares language, skin and door pictures
 * with the row, then ticks to see that nothing is written or logged. The second uses an in-memory
 * store, jumps to the closing of the results, and checks that one store opening and one ad set-up
 * sufficed and that a share outcome is logged when sharing is supported and not otherwise.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sqlite/sqlite_store.h"
#include "stage/picture.h"
#include "tests/app/test_driver.h"
#include "tests/reliability/store_files.h"

namespace md {
namespace {

using testing::Recorder;

using reliability::TempDir;
using NullLog = reliability::LineLog;

struct LaunchCase {
  const char* device;
  const char* storedLanguage;  // nullptr: absent; "true"/"false"
  const char* storedSkin;      // nullptr: absent
  // A stored choice beats the device: "es" with "false" stored is not Spanish. With nothing
  // stored, "es" is Spanish but "es-MX" is not.
  bool spanish;
  const char* skin;
  // Differs from skin in one row: "plaid" stays in the settings as stored, while the doors show
  // "red".
  const char* doors;
};

TEST(StartUp, SettlesLanguageAndSkinFromDeviceAndStore) {
  const LaunchCase cases[] = {
      {"en", nullptr, nullptr, false, "red", "red"},
      {"es", nullptr, nullptr, true, "red", "red"},
      {"es-MX", nullptr, nullptr, false, "red", "red"},
      {"fr", nullptr, nullptr, false, "red", "red"},
      {"", nullptr, nullptr, false, "red", "red"},
      {"es", "false", nullptr, false, "red", "red"},
      {"en", "true", nullptr, true, "red", "red"},
      {"en", "TRUE", nullptr, false, "red", "red"},
      {"en", nullptr, "gold", false, "gold", "gold"},
      {"es", "true", "purple", true, "purple", "purple"},
      {"en", nullptr, "plaid", false, "plaid", "red"},
  };
  for (const LaunchCase& c : cases) {
    // Declared before the driver so that folder, log and store outlive it: the options hold a
    // plain pointer to the store.
    TempDir dir;
    NullLog log;
    SqliteStoreOpener store(dir.path(), log);
    {
      auto s = store.open("matchdial", "/");
      if (c.storedLanguage) s->writeText("spanish", c.storedLanguage);
      if (c.storedSkin) s->writeText("coverskin", c.storedSkin);
      s->flush();
    }
    // Created after the seeding, so the writes above cannot count among the store events checked
    // below.
    Recorder rec;
    DriverOptions o;
    o.store = &store;
    o.language = c.device;
    Driver d(std::move(o), rec.sink());
    std::string what = std::string(c.device) + "/" + (c.storedLanguage ? c.storedLanguage : "-") + "/" +
                       (c.storedSkin ? c.storedSkin : "-");
    EXPECT_EQ(spanishFlag(d.app().state.settings.language), c.spanish) << what;
    EXPECT_EQ(d.app().state.settings.coverskin, c.skin) << what;
    EXPECT_EQ(d.app().stage.find("gate1")->look, c.doors) << what << ": doors from their first appearance";
    EXPECT_EQ(d.app().stage.find("gate2")->look, c.doors) << what;
    d.tick(testing::kTicksToFirst);
    EXPECT_EQ(rec.count("store"), 0) << what << ": start-up only reads";
    EXPECT_TRUE(log.lines.empty()) << what;
  }
}

TEST(StartUp, RunsOnceAndRoutesShareOutcomesOnlyWhenSupported) {
  for (bool supported : {true, false}) {
    MemoryStoreOpener memory;
    Recorder rec;
    DriverOptions o;
    o.store = &memory;
    o.shareSupported = supported;
    Driver d(std::move(o), rec.sink());
    d.tick(testing::kTicksToFirst);
    d.app().flow.goAndPlay(Step::ResultsClosing);
    d.tick(14);
    EXPECT_EQ(memory.opens, 1) << "the store is opened once and kept";
    EXPECT_EQ(rec.count("ad", "init"), 1);
    Picture card;
    d.share().share("m", card, "l");
    EXPECT_EQ(d.log().lines.size(), supported ? 1u : 0u);
    if (supported) {
      EXPECT_EQ(d.log().lines[0], "completed::replay::");
    }
  }
}

}  // namespace
}  // namespace md
