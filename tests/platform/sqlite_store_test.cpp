/*
 * Runs the settings store against real files in a temporary folder, both healthy and broken. A
 * test writes and flushes through a store it got from an opener, then judges the result from
 * outside that store: through a second opener, a plain SQLite connection or the files left in the
 * folder. Broken storage must still give a store that works for the run, with one line in the log.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "platform/sqlite/sqlite_store.h"
#include "testkit/recording.h"
#include "tests/reliability/store_files.h"

namespace md {
namespace {

namespace fs = std::filesystem;

// A fresh folder, removed with the test.
struct Dir {
  reliability::TempDir temp;
  // Refers into temp, so temp has to be declared first. A copied Dir would still point at the path
  // of the one it was copied from.
  const fs::path& path = temp.path();
};

using CountingLog = reliability::LineLog;

TEST(SqliteStore, AFlushedValueSurvivesAReopenAndBooleansReadAsText) {
  Dir dir;
  CountingLog log;
  {
    SqliteStoreOpener opener(dir.path, log);
    auto s = opener.open("matchdial", "/");
    // A key that was never written reads as no value, which is distinct from an empty text.
    EXPECT_EQ(s->read("coverskin"), std::nullopt);
    s->writeText("coverskin", "gold");
    s->writeBool("spanish", true);
    s->flush();
    s->writeBool("spanish", false);
    s->flush();
  }
  SqliteStoreOpener again(dir.path, log);
  auto s = again.open("matchdial", "/");
  EXPECT_EQ(s->read("coverskin"), "gold");
  EXPECT_EQ(s->read("spanish"), "false");
  EXPECT_TRUE(fs::exists(again.fileFor("matchdial", "/")));
  EXPECT_TRUE(log.lines.empty());
}

TEST(SqliteStore, AFlushIsOnDiskBeforeItReturns) {
  Dir dir;
  CountingLog log;
  SqliteStoreOpener opener(dir.path, log);
  auto s = opener.open("matchdial", "/");
  s->writeText("coverskin", "blue");
  s->flush();
  // Another connection sees the value while the store is still open.
  sqlite3* db = nullptr;
  // Opened before the store is destroyed, so the value must have been committed by the flush and
  // not by the store's closing.
  ASSERT_EQ(sqlite3_open(opener.fileFor("matchdial", "/").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key='coverskin'", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  // The text belongs to the statement and is gone once that is finalized, so it is compared first.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "blue");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST(SqliteStore, TheLocalPathNeverLeavesTheDataFolder) {
  Dir dir;
  CountingLog log;
  SqliteStoreOpener opener(dir.path, log);
  for (const char* p : {"/", "", "../../etc", "/../x"}) {
    fs::path f = opener.fileFor("matchdial", p);
    // The prefix alone proves little: a path such as data/../x also begins with the data folder's
    // name and still leads out of it. Hence the second check, that no ".." remains.
    EXPECT_EQ(f.string().rfind(dir.path.string(), 0), 0u) << p;
    EXPECT_EQ(f.string().find(".."), std::string::npos) << p;
  }
}

enum class Fault { DamagedFile, FolderInPlaceOfFile, DataFolderIsAFile };

TEST(SqliteStore, AFaultyStoreKeepsTheRunGoingAndLosesNothingStored) {
  for (Fault fault : {Fault::DamagedFile, Fault::FolderInPlaceOfFile, Fault::DataFolderIsAFile}) {
    Dir dir;
    CountingLog log;
    fs::path dataDir = dir.path / "data";
    fs::create_directories(dataDir);
    // Used only to learn the file's name, which the faults below need. The opener under test is
    // made once the fault is in place.
    SqliteStoreOpener probe(dataDir, log);
    fs::path file = probe.fileFor("matchdial", "/");
    std::string garbage(5000, 'x');
    // These are the first 15 bytes of SQLite's 16-byte header, but an x follows where the closing
    // zero byte belongs, so SQLite does not accept the file as a database. The temporary stream
    // closes at the end of the statement, so the bytes are written before the store opens.
    if (fault == Fault::DamagedFile) std::ofstream(file) << "SQLite format 3" << garbage;
    if (fault == Fault::FolderInPlaceOfFile) fs::create_directories(file / "inside");
    if (fault == Fault::DataFolderIsAFile) {
      fs::remove_all(dataDir);
      std::ofstream(dataDir) << "not a folder";
    }
    SqliteStoreOpener opener(dataDir, log);
    auto s = opener.open("matchdial", "/");
    // The run goes on with the defaults and keeps what it is given.
    EXPECT_EQ(s->read("coverskin"), std::nullopt);
    s->writeText("coverskin", "green");
    s->flush();
    EXPECT_EQ(s->read("coverskin"), "green");
    // One line covers the open, the write, the flush and both reads; a store that cannot use its
    // file does not complain at each call.
    EXPECT_EQ(log.lines.size(), 1u) << "logged once";
    if (fault == Fault::DamagedFile) {
      fs::path aside = file;
      aside += ".damaged";
      ASSERT_TRUE(fs::exists(aside)) << "moved aside, not deleted";
      std::ifstream in(aside);
      std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_NE(kept.find(garbage), std::string::npos);
      // Closes the store first, so that the value read next comes from the file and not from this
      // store's memory.
      s.reset();
      SqliteStoreOpener again(dataDir, log);
      EXPECT_EQ(again.open("matchdial", "/")->read("coverskin"), "green") << "the fresh store works";
    }
    if (fault == Fault::FolderInPlaceOfFile) {
      EXPECT_TRUE(fs::is_directory(file / "inside"));
    }
  }
}

TEST(SqliteStore, AFileWhoseIndexDisagreesWithItsTableIsTreatedAsDamaged) {
  // Found by fuzzing: the file opens cleanly, but a write would land in the wrong row and
  // the flushed value would never be read back.
  Dir dir;
  CountingLog log;
  SqliteStoreOpener opener(dir.path, log);
  fs::path file = opener.fileFor("matchdial", "/");
  // Works on a copy, because the store moves a damaged file aside and the fixture has to stay as
  // it is.
  fs::copy_file(fs::path(MATCHDIAL_SOURCE_DIR) / "tests/platform/fixtures/store-index-mismatch.sqlite", file);
  {
    auto s = opener.open("matchdial", "/");
    s->writeBool("spanish", true);
    s->flush();
  }
  fs::path aside = file;
  aside += ".damaged";
  EXPECT_TRUE(fs::exists(aside)) << "kept aside, not deleted";
  EXPECT_EQ(log.lines.size(), 1u);
  SqliteStoreOpener again(dir.path, log);
  EXPECT_EQ(again.open("matchdial", "/")->read("spanish"), "true");
}

}  // namespace
}  // namespace md
