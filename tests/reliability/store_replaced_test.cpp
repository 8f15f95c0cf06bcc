// The store's file changing under a running instance: another instance repairing it, the
// user removing or replacing it, and a writer that still holds it at the store's end.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/sqlite/sqlite_store.h"
#include "tests/reliability/read_counting_vfs.h"
#include "tests/reliability/other_writer.h"
#include "tests/reliability/store_files.h"

namespace md {
namespace {

namespace fs = std::filesystem;
using reliability::bytesOf;
using reliability::execOn;
using reliability::integrityOf;
using reliability::LineLog;
using reliability::OtherWriter;
using reliability::TempDir;

// Reads through an opener and log of its own, so it sees what the file at the path holds and not
// what a live instance keeps in memory. nullopt means that the key has no stored value.
std::optional<std::string> storedIn(const fs::path& dir, const std::string& key) {
  LineLog log;
  return SqliteStoreOpener(dir, log).open("matchdial", "/")->read(key);
}

TEST(StoreReplaced, TwoInstancesRepairingOneFileNeverMoveAsideWhatTheOtherMade) {
  const struct {
    const char* what;
    std::string sql;  // empty: the fuzz finding's file, whose index disagrees with its table
  } cases[] = {
      {"settings as a view", "CREATE TABLE kept(k TEXT, v TEXT); CREATE VIEW settings AS SELECT k AS key, v AS value FROM kept;"},
      {"an index that disagrees with its table", ""},
  };
  for (const auto& c : cases) {
    TempDir dir;
    LineLog logA, logB;
    SqliteStoreOpener a(dir.path(), logA), b(dir.path(), logB);
    const fs::path file = a.fileFor("matchdial", "/");
    if (c.sql.empty())
      fs::copy_file(fs::path(MATCHDIAL_SOURCE_DIR) / "tests/platform/fixtures/store-index-mismatch.sqlite", file);
    else
      ASSERT_TRUE(execOn(file, c.sql)) << c.what;
    // Both opens come before the first write. Were the second opened after the repair, it would
    // find the fresh file, and the case under test would not arise.
    auto first = a.open("matchdial", "/");
    auto second = b.open("matchdial", "/");

    // The first repairs the file; the second, which still has the old one, writes after.
    first->writeBool("spanish", true);
    first->flush();
    ASSERT_TRUE(first->landed()) << c.what;
    second->writeText("coverskin", "gold");
    second->flush();
    EXPECT_TRUE(second->landed()) << c.what;
    first->writeBool("sound", false);
    first->flush();
    EXPECT_TRUE(first->landed()) << c.what << ": the first instance's file is still the store";

    fs::path again = file;
    again += ".damaged-1";
    EXPECT_FALSE(fs::exists(again)) << c.what << ": the fresh store was moved aside";
    EXPECT_EQ(storedIn(dir.path(), "coverskin"), "gold") << c.what;
    EXPECT_EQ(storedIn(dir.path(), "spanish"), "true") << c.what << ": a setting reported landed was lost";
    EXPECT_EQ(storedIn(dir.path(), "sound"), "false") << c.what;
    EXPECT_EQ(logA.lines.size(), 1u) << c.what << ": the repair is logged by the one that made it";
    EXPECT_TRUE(logB.lines.empty()) << c.what << (logB.lines.empty() ? "" : logB.lines[0]);
  }
}

TEST(StoreReplaced, AFileRemovedOrReplacedWhileOpenIsOpenedAgainAndWritesLand) {
  enum class Change { Removed, MovedAway, ReplacedByAnotherStore };
  const struct {
    Change change;
    const char* what;
    const char* skinAfter;  // what the next launch reads
  } cases[] = {
      {Change::Removed, "removed", "gold"},
      {Change::MovedAway, "moved away", "gold"},
      {Change::ReplacedByAnotherStore, "replaced by another store", "blue"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    LineLog log;
    SqliteStoreOpener opener(dir.path(), log);
    const fs::path file = opener.fileFor("matchdial", "/");
    auto store = opener.open("matchdial", "/");
    store->writeText("coverskin", "gold");
    store->flush();
    ASSERT_TRUE(store->landed());
    // The store stays open across the change. On POSIX systems an open handle follows the file and
    // not its path, so writes through the old handle could succeed and still be missing at the
    // path.
    if (c.change == Change::Removed) fs::remove(file);
    if (c.change == Change::MovedAway) fs::rename(file, dir.path() / "elsewhere.sqlite");
    if (c.change == Change::ReplacedByAnotherStore) {
      const fs::path other = dir.path() / "other";
      fs::create_directories(other);
      LineLog otherLog;
      SqliteStoreOpener otherOpener(other, otherLog);
      {
        // The inner scope ends this store before its file is renamed over the first one's.
        auto s = otherOpener.open("matchdial", "/");
        s->writeText("coverskin", "blue");
        s->flush();
      }
      fs::rename(otherOpener.fileFor("matchdial", "/"), file);
    }

    // Two rounds with different values: the first write has to notice the change, the second shows
    // that the store stays with the file it then opened.
    for (const char* value : {"true", "false"}) {
      store->writeText("spanish", value);
      store->flush();
      EXPECT_TRUE(store->landed()) << c.what;
      EXPECT_EQ(storedIn(dir.path(), "spanish"), value) << c.what << ": the write landed in the file at the path";
    }
    store.reset();
    // The test writes gold once, before the change. After a removal or a move it can be read here
    // only if the instance put it into the new file as well; after a replacement the other store's
    // blue must not be overwritten.
    EXPECT_EQ(storedIn(dir.path(), "coverskin"), c.skinAfter) << c.what;
    EXPECT_EQ(integrityOf(file), "ok") << c.what;
    if (c.change == Change::MovedAway) {
      EXPECT_EQ(storedIn(dir.path() / "elsewhere.sqlite", "spanish"), std::nullopt);
    }
  }
}

TEST(StoreReplaced, AWriteBlockedAtTheEndIsTriedAgainAndWhatStillFailsIsLogged) {
  for (const bool releasedDuringTheEnd : {true, false}) {
    const char* what = releasedDuringTheEnd ? "released while the store ends" : "held past the end";
    TempDir dir;
    LineLog log;
    SqliteStoreOpener opener(dir.path(), log);
    auto store = opener.open("matchdial", "/");
    // The lock is taken after the open and before the write, so opening succeeds and the flush is
    // what fails.
    OtherWriter other(opener.fileFor("matchdial", "/"));
    ASSERT_TRUE(other.locked());
    store->writeText("coverskin", "gold");
    store->flush();
    ASSERT_FALSE(store->landed()) << what;
    ASSERT_EQ(log.lines.size(), 1u) << what;
    if (releasedDuringTheEnd) {
      // The release comes from another thread while the store's end waits for it.
      std::thread releaser([&] {
        // The pause lets reset() begin while the lock is still held; without it the release could
        // come first and no waiting would be tested.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        other.release();
      });
      store.reset();
      releaser.join();
      EXPECT_EQ(storedIn(dir.path(), "coverskin"), "gold") << what;
      EXPECT_EQ(log.lines.size(), 1u) << what;
    } else {
      // reset() has to return although the lock is held throughout, so the wait at the store's end
      // must be bounded.
      store.reset();
      other.release();
      EXPECT_EQ(storedIn(dir.path(), "coverskin"), std::nullopt) << what;
      // ASSERT, since the next line indexes lines[1]. The first line came with the failed flush,
      // the second with the store's end.
      ASSERT_EQ(log.lines.size(), 2u) << what << ": the loss is said";
      EXPECT_NE(log.lines[1].find("coverskin"), std::string::npos) << log.lines[1];
    }
  }
}

TEST(StoreReplaced, ALargeStoreIsOpenedByReadingOnlyTheSettingsAskedFor) {
  TempDir dir;
  LineLog log;
  SqliteStoreOpener opener(dir.path(), log);
  const fs::path file = opener.fileFor("matchdial", "/");
  // An open and a flush make the file and its settings table, which the inserts below need.
  opener.open("matchdial", "/")->flush();
  // The recursive query stores key1 to key200000, and printf('%.40c', 'v') repeats v 40 times. The
  // values alone make 8,000,000 bytes; keys and overhead carry the file past the size asserted
  // below.
  ASSERT_TRUE(execOn(file, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                           "INSERT INTO settings SELECT 'key' || i, printf('%.40c', 'v') FROM n;"
                           "INSERT INTO settings VALUES('coverskin', 'gold');"));
  const auto size = static_cast<sqlite3_int64>(fs::file_size(file));
  ASSERT_GT(size, 10'000'000);
  // Made after the bulk insert and before the open, so that the insert's reads are not counted and
  // the store's are.
  reliability::ReadCountingVfs counting;
  {
    auto store = opener.open("matchdial", "/");
    EXPECT_EQ(store->read("coverskin"), "gold");
    EXPECT_EQ(store->read("spanish"), std::nullopt);
    EXPECT_EQ(store->read("key123456"), std::string(40, 'v'));
    store->writeBool("spanish", true);
    store->flush();
    EXPECT_TRUE(store->landed());
  }
  // Checked after the scope, so that reads at the store's end count too. 256 * 1024 is 262144
  // bytes, under 3% of the smallest file the size check lets through.
  EXPECT_LT(counting.mainBytesRead, 256 * 1024) << "of a " << size << "-byte file";
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(storedIn(dir.path(), "spanish"), "true");
}

}  // namespace
}  // namespace md
