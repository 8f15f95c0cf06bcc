// The settings store on a faulty disk: the app keeps running, settings live for the run and
// nothing already stored is destroyed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/sqlite/sqlite_store.h"
#include "testkit/driver.h"
#include "testkit/monkey.h"
#include "tests/reliability/store_files.h"

namespace md {
namespace {

namespace fs = std::filesystem;
using reliability::bytesOf;
using reliability::integrityOf;
using reliability::LineLog;
using reliability::ReadOnlyFolder;
using reliability::TempDir;
using reliability::Tmpfs;

// One launch of the app on a data folder, held on the first entry screen.
struct Launch {
  explicit Launch(const fs::path& dataDir) : opener(dataDir, log) {
    DriverOptions o;
    o.store = &opener;
    o.language = "en";
    driver = std::make_unique<Driver>(std::move(o), nullptr);
    driver->tick(77);
  }
  App& app() { return driver->app(); }

  // Order matters: the opener uses the log and the driver uses the opener, so they are built in
  // this order and destroyed in reverse.
  LineLog log;
  SqliteStoreOpener opener;
  std::unique_ptr<Driver> driver;
};

// A skin chosen as the skin screen chooses it: the state, then a write and a flush.
void chooseSkin(App& app, const std::string& skin) {
  app.state.settings.coverskin = skin;
  app.cookie->writeText("coverskin", skin);
  app.cookie->flush();
}

// The launch ends with the function, so the store is closed before a test damages, locks or fills
// the folder.
void storeSkin(const fs::path& dataDir, const std::string& skin) {
  Launch l(dataDir);
  chooseSkin(l.app(), skin);
}

// The app on a faulty store: it launches with what could be read, takes a new skin for the
// run, and survives a monkey run with settings kept for one run only.
void expectTheAppCopes(const fs::path& dataDir, const std::string& skinAtLaunch) {
  {
    // Lives in its own block so that this launch has let go of the store before the monkey run
    // opens the same folder.
    Launch l(dataDir);
    EXPECT_EQ(l.app().flow.label(), "first");
    EXPECT_EQ(l.app().state.settings.coverskin, skinAtLaunch);
    chooseSkin(l.app(), "purple");
    EXPECT_EQ(l.app().cookie->read("coverskin"), "purple") << "the choice lives for the run";
    EXPECT_FALSE(l.log.lines.empty()) << "the fault is logged";
    EXPECT_LE(l.log.lines.size(), 2u) << "once, not at every write";
  }
  LineLog log;
  SqliteStoreOpener store(dataDir, log);
  MonkeyOptions o;
  o.events = 1500;
  o.seed = 8;
  o.store = &store;
  // Settings need not outlive a run on a faulty disk, so the monkey run must not hold the store to
  // that.
  o.durableStore = false;
  MonkeyReport r = runMonkey(o);
  EXPECT_FALSE(r.failure) << monkeyFailureText(r);
}

TEST(StoreFaults, ADamagedFileIsKeptAsideAndTheAppRunsOnDefaults) {
  TempDir dir;
  LineLog log;
  fs::path file = SqliteStoreOpener(dir.path(), log).fileFor("matchdial", "/");
  // 3015 bytes: the first 15 match a real SQLite header, but the sixteenth is 0x5A where SQLite
  // expects a zero byte. The file thus looks right at a glance and is still refused as a database.
  const std::string garbage = "SQLite format 3" + std::string(3000, '\x5A');
  std::ofstream(file, std::ios::binary) << garbage;
  // Red is the skin of a launch that could read no stored one; the tests below use it in the same
  // sense.
  expectTheAppCopes(dir.path(), "red");
  fs::path aside = file;
  // += joins the suffix to the file name itself, where /= would name an entry inside it.
  aside += ".damaged";
  ASSERT_TRUE(fs::exists(aside));
  EXPECT_EQ(bytesOf(aside), garbage) << "kept byte for byte";
}

// SQLite cannot open a directory as a database. The file inside shows that the store neither moved
// nor emptied the folder to make room for its own file.
TEST(StoreFaults, AFolderInPlaceOfTheFileIsLeftAlone) {
  TempDir dir;
  LineLog log;
  fs::path file = SqliteStoreOpener(dir.path(), log).fileFor("matchdial", "/");
  fs::create_directories(file);
  std::ofstream(file / "keep.txt") << "mine";
  expectTheAppCopes(dir.path(), "red");
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_EQ(bytesOf(file / "keep.txt"), "mine");
}

// The folder is closed to changes, not the file in it: gold can still be read, but a commit cannot
// create its journal beside the file, so purple lives in memory alone.
TEST(StoreFaults, AReadOnlyFolderKeepsWhatItHolds) {
  TempDir dir;
  storeSkin(dir.path(), "gold");
  LineLog log;
  fs::path file = SqliteStoreOpener(dir.path(), log).fileFor("matchdial", "/");
  const std::string before = bytesOf(file);
  {
    // The inner block makes the folder writable again before integrityOf opens the file for
    // writing and before the temporary folder is removed.
    ReadOnlyFolder readOnly(dir.path());
    if (readOnly.how.empty()) GTEST_SKIP() << "running as root without a working chattr, no folder can be made read-only";
    expectTheAppCopes(dir.path(), "gold");
    EXPECT_EQ(bytesOf(file), before) << "made read-only with " << readOnly.how;
  }
  EXPECT_EQ(integrityOf(file), "ok");
  Launch again(dir.path());
  EXPECT_EQ(again.app().state.settings.coverskin, "gold");
}

TEST(StoreFaults, AReadOnlyFileSystemKeepsWhatItHolds) {
  if (!reliability::isRoot()) GTEST_SKIP() << "mounting a tmpfs needs root";
  TempDir dir;
  // Declared after the folder it is mounted on, so it is unmounted before that folder is deleted.
  Tmpfs disk(dir.path(), "1m");
  if (!disk.mounted()) GTEST_SKIP() << "this machine refuses to mount a tmpfs (no mount privilege)";
  storeSkin(dir.path(), "gold");
  // storeSkin has closed the store by now; Linux refuses to remount a file system read-only while
  // a file on it is open for writing.
  ASSERT_TRUE(disk.remount(true));
  expectTheAppCopes(dir.path(), "gold");
  // Writable again, because integrityOf opens the file for reading and writing.
  ASSERT_TRUE(disk.remount(false));
  LineLog log;
  EXPECT_EQ(integrityOf(SqliteStoreOpener(dir.path(), log).fileFor("matchdial", "/")), "ok");
  Launch again(dir.path());
  EXPECT_EQ(again.app().state.settings.coverskin, "gold");
}

TEST(StoreFaults, AFullDiskLosesNothingStored) {
  if (!reliability::isRoot()) GTEST_SKIP() << "mounting a small tmpfs to fill needs root";
  TempDir dir;
  Tmpfs disk(dir.path(), "64k");
  if (!disk.mounted()) GTEST_SKIP() << "this machine refuses to mount a tmpfs (no mount privilege)";
  storeSkin(dir.path(), "gold");
  {
    // Fill every block that is left.
    std::ofstream filler(dir.path() / "filler", std::ios::binary);
    std::string block(4096, 'f');
    // 64 blocks of 4096 bytes make 256 KiB, four times the size of the disk, so the loop ends on a
    // failed write and not on its count. Flushing after each block makes the failure show in the
    // stream before the next write.
    for (int i = 0; i < 64 && filler.write(block.data(), block.size()); ++i) filler.flush();
  }
  ASSERT_LT(fs::space(dir.path()).available, 4096u) << "the disk is full";
  {
    // Does the launch checks of expectTheAppCopes without asking for a logged fault, since this
    // test also accepts a commit that landed.
    Launch l(dir.path());
    EXPECT_EQ(l.app().state.settings.coverskin, "gold");
    chooseSkin(l.app(), "purple");
    EXPECT_EQ(l.app().cookie->read("coverskin"), "purple") << "the choice lives for the run";
  }
  {
    LineLog log;
    SqliteStoreOpener store(dir.path(), log);
    MonkeyOptions o;
    o.events = 1500;
    o.seed = 9;
    o.store = &store;
    o.durableStore = false;
    MonkeyReport r = runMonkey(o);
    EXPECT_FALSE(r.failure) << monkeyFailureText(r);
  }
  // Frees the space again, so the check and the last launch do not meet a full disk themselves.
  fs::remove(dir.path() / "filler");
  LineLog log;
  EXPECT_EQ(integrityOf(SqliteStoreOpener(dir.path(), log).fileFor("matchdial", "/")), "ok");
  Launch again(dir.path());
  // A failed commit leaves the old value; one that made it leaves the new one. Never neither.
  std::string skin = again.app().state.settings.coverskin.value_or("");
  EXPECT_TRUE(skin == "gold" || skin == "purple") << skin;
}

// Each layout gives up gold to a reader but turns down the app's write, so the fault shows at the
// first flush and not at launch. The store must then move the whole file aside and land the write
// in a new one, rather than keep purple for the run as on a faulty disk.
TEST(StoreFaults, AFileWhoseLayoutRefusesWritesIsMovedAsideAtTheFirstWrite) {
  // In the trigger case this has to run before the triggers exist, or they would abort it too.
  const std::string gold = "INSERT INTO settings VALUES('coverskin', 'gold');";
  const struct {
    const char* what;
    std::string sql;
  } cases[] = {
      {"a settings table without its key", "CREATE TABLE settings(key TEXT, value TEXT NOT NULL);" + gold},
      {"settings as a view", "CREATE TABLE kept(k TEXT, v TEXT); INSERT INTO kept VALUES('coverskin', 'gold');"
                             "CREATE VIEW settings AS SELECT k AS key, v AS value FROM kept;"},
      {"a trigger that aborts every write",
       "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL);" + gold +
           "CREATE TRIGGER no_insert BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END;"
           "CREATE TRIGGER no_update BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END;"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    LineLog probe;
    const fs::path file = SqliteStoreOpener(dir.path(), probe).fileFor("matchdial", "/");
    ASSERT_TRUE(reliability::execOn(file, c.sql)) << c.what;
    const std::string before = bytesOf(file);
    {
      Launch l(dir.path());
      EXPECT_EQ(l.app().state.settings.coverskin, "gold") << c.what << ": what it holds is read";
      EXPECT_TRUE(l.log.lines.empty()) << c.what << ": reading changes nothing";
      chooseSkin(l.app(), "purple");
      // True although the old file refused the write: what counts is that the value reached the
      // new file.
      EXPECT_TRUE(l.app().cookie->landed()) << c.what;
      EXPECT_EQ(l.log.lines.size(), 1u) << c.what << ": logged once";
    }
    fs::path aside = file;
    aside += ".damaged";
    EXPECT_EQ(bytesOf(aside), before) << c.what << ": kept aside byte for byte";
    EXPECT_EQ(integrityOf(file), "ok") << c.what;
    Launch again(dir.path());
    EXPECT_EQ(again.app().state.settings.coverskin, "purple") << c.what << ": the write landed in a fresh store";
    EXPECT_TRUE(again.log.lines.empty()) << c.what;
  }
}

// These files are sound databases without a settings table. A launch must treat that as nothing
// stored and add no table of its own; the first write is what moves the file aside.
TEST(StoreFaults, AnotherProgramsFileIsLeftAsItWasUntilMovedAsideWhole) {
  const struct {
    const char* what;
    const char* sql;
  } cases[] = {
      {"only a notes table", "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes(body) VALUES('mine');"},
      {"a notes table beside an index", "CREATE TABLE notes(body TEXT); CREATE INDEX by_body ON notes(body);"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    LineLog probe;
    const fs::path file = SqliteStoreOpener(dir.path(), probe).fileFor("matchdial", "/");
    ASSERT_TRUE(reliability::execOn(file, c.sql)) << c.what;
    const std::string before = bytesOf(file);
    {
      Launch l(dir.path());
      EXPECT_EQ(l.app().state.settings.coverskin, "red") << c.what;
      // Compared inside EXPECT_TRUE, so a failure does not print a whole binary file.
      EXPECT_TRUE(bytesOf(file) == before) << c.what << ": a launch changes nothing";
      chooseSkin(l.app(), "purple");
      EXPECT_TRUE(l.app().cookie->landed()) << c.what;
    }
    fs::path aside = file;
    aside += ".damaged";
    EXPECT_TRUE(bytesOf(aside) == before) << c.what << ": kept aside byte for byte";
    Launch again(dir.path());
    EXPECT_EQ(again.app().state.settings.coverskin, "purple") << c.what;
  }
}

// Both folders give the store the same kind of path, so a link in the data folder can point
// straight at a real store in the other one.
TEST(StoreFaults, ALinkInPlaceOfTheFileIsNeverFollowed) {
  TempDir dir;
  const fs::path data = dir.path() / "data", outside = dir.path() / "outside";
  fs::create_directories(data);
  fs::create_directories(outside);
  LineLog probe;
  const fs::path file = SqliteStoreOpener(data, probe).fileFor("matchdial", "/");
  // A store elsewhere holding gold, and a link to where nothing is yet.
  storeSkin(outside, "gold");
  const fs::path elsewhere = SqliteStoreOpener(outside, probe).fileFor("matchdial", "/");
  const std::string elsewhereBytes = bytesOf(elsewhere);
  // The first target does not exist, so following the link would create it; the second holds gold,
  // so following it would show gold at launch instead of red.
  for (const fs::path& target : {outside / "created.sqlite", elsewhere}) {
    // Removes the link and not its target, and does nothing in the first round, when no file is
    // there yet.
    fs::remove(file);
    fs::create_symlink(target, file);
    expectTheAppCopes(data, "red");
    EXPECT_EQ(fs::read_symlink(file), target) << "the link is left alone";
  }
  EXPECT_FALSE(fs::exists(outside / "created.sqlite")) << "no file made outside the data folder";
  EXPECT_EQ(bytesOf(elsewhere), elsewhereBytes) << "the linked store is neither read nor written";
}

// Checks both sides of the limit, for values and for keys: kLongestText bytes are read whole, one
// more reads as absent instead of being cut short.
TEST(StoreFaults, AStoredValueLongerThanAnySettingReadsAsNotSet) {
  TempDir dir;
  LineLog probe;
  const fs::path file = SqliteStoreOpener(dir.path(), probe).fileFor("matchdial", "/");
  const std::size_t longest = SqliteStoreOpener::kLongestText;
  const std::string longKey(longest + 1, 'k');
  // In SQLite's printf, %.*c repeats the character as often as the number before it says, so a
  // precision of 4 gives xxxx. The long key is written out in the statement instead.
  ASSERT_TRUE(reliability::execOn(file, "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                                        "INSERT INTO settings VALUES('coverskin', printf('%.*c', " + std::to_string(longest + 1) + ", 'x'));"
                                        "INSERT INTO settings VALUES('spanish', 'true');"
                                        "INSERT INTO settings VALUES('" + longKey + "', 'x');"
                                        "INSERT INTO settings VALUES('edge', printf('%.*c', " + std::to_string(longest) + ", 'y'));"));
  SqliteStoreOpener opener(dir.path(), probe);
  auto store = opener.open("matchdial", "/");
  EXPECT_EQ(store->read("coverskin"), std::nullopt) << "one byte past the longest reads as not set";
  EXPECT_EQ(store->read(longKey), std::nullopt) << "and so does a key that long";
  EXPECT_EQ(store->read("edge"), std::string(longest, 'y')) << "the longest itself is read";
  EXPECT_EQ(store->read("spanish"), "true");
  // An overlong entry is passed over in silence; it does not make the file count as damaged.
  EXPECT_TRUE(probe.lines.empty());
  store.reset();
  Launch l(dir.path());
  EXPECT_EQ(l.app().state.settings.coverskin, "red");
  // The launch asks for English, so Spanish here shows that the stored setting wins and that one
  // unreadable entry does not spoil its neighbours.
  EXPECT_EQ(l.app().state.settings.language, Language::Spanish);
}

}  // namespace
}  // namespace md
