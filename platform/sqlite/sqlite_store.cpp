#include "platform/sqlite/sqlite_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

namespace md {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The one layout the store makes, as SQLite keeps its text.
constexpr const char* kTable = "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)";
constexpr const char* kTableIfMissing =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)";

// What a failed step says: another writer holds the file for now, the file cannot take the
// write (a layout of someone else's), or the device failed (full, read-only, I/O).
enum class Fault { None, Busy, Unfit, Device };

Fault faultOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return Fault::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Fault::Busy;
    case SQLITE_ERROR:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_SCHEMA:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return Fault::Unfit;
    default: return Fault::Device;
  }
}

enum class Opened { Yes, Damaged, Busy, Failed };

bool isLink(const fs::path& p) {
  struct stat st{};
  return ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

class SqliteStore : public SettingsStore {
 public:
  SqliteStore(fs::path file, DebugLog& log) : file_(std::move(file)), log_(log) {
    if (!file_.empty()) openFile();
  }
  ~SqliteStore() override {
    // What did not land yet gets one last try.
    if (db_ && !dirty_.empty()) {
      startBudget();
      if (commit() != Fault::None) fault("settings written in this run did not land: " + lastError_);
    }
    closeDb();
  }

  std::optional<std::string> read(const std::string& key) override {
    if (auto it = memory_.find(key); it != memory_.end()) return it->second;
    return std::nullopt;
  }
  void writeText(const std::string& key, const std::string& value) override { write(key, value); }
  void writeBool(const std::string& key, bool value) override { write(key, value ? "true" : "false"); }
  void flush() override { landed_ = land(); }
  bool landed() const override { return landed_; }

 private:
  void write(const std::string& key, const std::string& value) {
    memory_[key] = value;
    dirty_.insert(key);
  }

  // Puts every write not yet on the disk there in one transaction.
  bool land() {
    if (dirty_.empty()) return true;
    if (!db_) return false;
    startBudget();
    bool repaired = false;
    if (repairBeforeWrite_) {
      if (!repair("its layout is not the store's")) return false;
      repaired = true;
    }
    Fault f = commit();
    if (f == Fault::Unfit && !repaired && repair(lastError_)) f = commit();
    if (f == Fault::None) {
      dirty_.clear();
      return true;
    }
    fault(std::string(f == Fault::Busy ? "the file stayed busy" : "a write failed") + " (" + lastError_ +
          "); what did not land is tried again with the next write");
    return false;
  }

  Fault commit() {
    Fault f = step(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    if (f != Fault::None) return f;
    // Another instance may have moved the file aside and made a fresh one meanwhile.
    f = step(sqlite3_exec(db_, kTableIfMissing, nullptr, nullptr, nullptr));
    sqlite3_stmt* st = nullptr;
    const char* sql = "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2";
    if (f == Fault::None) f = step(sqlite3_prepare_v2(db_, sql, -1, &st, nullptr));
    for (auto key = dirty_.begin(); f == Fault::None && key != dirty_.end(); ++key) {
      const std::string& value = memory_[*key];
      sqlite3_bind_text(st, 1, key->c_str(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
      f = step(sqlite3_step(st));
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (f == Fault::None) f = step(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr));
    if (f != Fault::None) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return f;
  }

  Fault step(int rc) {
    const Fault f = faultOf(rc);
    if (f != Fault::None) lastError_ = sqlite3_errmsg(db_);
    return f;
  }

  // A file that cannot take a write is treated as damaged: kept aside byte for byte, and
  // a fresh file takes every setting this run knows.
  bool repair(const std::string& why) {
    closeDb();
    fs::path aside;
    std::string problem;
    if (!moveAside(aside)) {
      fault("cannot write " + file_.string() + " (" + why + ") nor move it aside; settings are kept for this run only");
      return false;
    }
    if (tryOpen(problem) != Opened::Yes) {
      closeDb();
      fault("cannot make a fresh store after moving " + file_.string() + " aside (" + problem + ")");
      return false;
    }
    for (const auto& [key, value] : memory_) dirty_.insert(key);
    fault(file_.string() + " could not take a write (" + why + "); moved aside to " + aside.string() +
          " and a fresh store made");
    return true;
  }

  bool moveAside(fs::path& aside) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file_, ec))) return false;
    aside = file_;
    aside += ".damaged";
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
      aside = file_;
      aside += ".damaged-" + std::to_string(n);
    }
    fs::rename(file_, aside, ec);
    return !ec;
  }

  // Opens the file, moving a damaged one aside once; on failure the store runs in memory.
  void openFile() {
    startBudget();
    fs::path journal = file_;
    journal += "-journal";
    // SQLite would create a missing link target wherever it points, outside the data folder.
    if (isLink(file_) || isLink(journal)) {
      fault((isLink(file_) ? file_ : journal).string() +
            " is a symbolic link; it is left alone and settings are kept for this run only");
      return;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
      std::string problem;
      const Opened opened = tryOpen(problem);
      if (opened == Opened::Yes) return;
      closeDb();
      fs::path aside;
      if (opened == Opened::Damaged && attempt == 0 && moveAside(aside)) {
        log_.line("settings store: damaged file moved aside to " + aside.string());
        continue;
      }
      if (opened == Opened::Busy && connect(problem)) {
        fault(file_.string() + " stayed busy at start; its settings are not read in this run, new ones are still written");
        return;
      }
      fault("cannot open " + file_.string() + " (" + problem + "); settings are kept for this run only");
      return;
    }
  }

  bool connect(std::string& problem) {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    // The data folder as it really is, so that only a link in place of the file is refused.
    fs::path real = fs::canonical(file_.parent_path(), ec);
    real = ec ? file_ : real / file_.filename();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(real.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      problem = db_ ? sqlite3_errmsg(db_) : "out of memory";
      closeDb();
      return false;
    }
    sqlite3_busy_handler(db_, &SqliteStore::onBusy, this);
    return true;
  }

  Opened tryOpen(std::string& problem) {
    if (!connect(problem)) return Opened::Failed;
    auto verdict = [&](int rc, Opened otherwise) {
      problem = sqlite3_errmsg(db_);
      if (faultOf(rc) == Fault::Busy) return Opened::Busy;
      if ((rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT) return Opened::Damaged;
      return otherwise;
    };
    // A file that is not a database fails here, at its first read.
    int rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kTableIfMissing, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return verdict(rc, Opened::Failed);
    // One read transaction for the checks and the values, so they see one state of the file.
    if ((rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr)) != SQLITE_OK) return verdict(rc, Opened::Failed);
    bool ours = false;
    // A file can open cleanly yet have an index that disagrees with its table; writes would
    // then land in the wrong row and a flushed setting would never be read back.
    rc = wholeFile();
    if (rc == SQLITE_OK) rc = layoutIsOurs(ours);
    if (rc == SQLITE_OK) rc = ours ? loadRows() : loadAnyRows();
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      memory_.clear();
      problem = "damaged";
      return faultOf(rc) == Fault::Busy ? Opened::Busy : Opened::Damaged;
    }
    // A layout of someone else's (a view, no key, a trigger) is read as it is and moved
    // aside at the first write, which it might refuse.
    repairBeforeWrite_ = !ours;
    return Opened::Yes;
  }

  int wholeFile() {
    std::vector<std::string> verdict;
    const int rc = eachRow("PRAGMA integrity_check", [&](sqlite3_stmt* st) { verdict.push_back(column(st, 0)); });
    return rc == SQLITE_OK && verdict != std::vector<std::string>{"ok"} ? SQLITE_CORRUPT : rc;
  }

  // Runs `sql` and hands each row to `row`; SQLITE_OK once every row is read.
  template <class Row>
  int eachRow(const char* sql, Row&& row) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK)
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  static std::string column(sqlite3_stmt* st, int col) {
    const unsigned char* t = sqlite3_column_text(st, col);
    return std::string(t ? reinterpret_cast<const char*>(t) : "", static_cast<std::size_t>(sqlite3_column_bytes(st, col)));
  }

  // The file holds exactly the table the store makes and its key's index: nothing that
  // could refuse a write or read back something else.
  int layoutIsOurs(bool& ours) {
    std::set<std::string> objects;
    const int rc = eachRow("SELECT type, name, tbl_name, sql FROM sqlite_schema", [&](sqlite3_stmt* st) {
      objects.insert(column(st, 0) + "|" + column(st, 1) + "|" + column(st, 2) + "|" + column(st, 3));
    });
    ours = objects == std::set<std::string>{std::string("table|settings|settings|") + kTable,
                                            "index|sqlite_autoindex_settings_1|settings|"};
    return rc;
  }

  // The store's own table, each text read through a blob handle that tells its length
  // first, so that a value longer than any setting is never loaded at all.
  int loadRows() {
    std::vector<sqlite3_int64> rows;
    const int rc = eachRow("SELECT rowid FROM settings", [&](sqlite3_stmt* st) { rows.push_back(sqlite3_column_int64(st, 0)); });
    for (sqlite3_int64 row : rows) {
      std::string key, value;
      if (text(row, "key", key) && text(row, "value", value)) memory_[key] = value;
    }
    return rc;
  }

  bool text(sqlite3_int64 row, const char* column, std::string& out) {
    sqlite3_blob* blob = nullptr;
    bool ok = sqlite3_blob_open(db_, "main", "settings", column, row, 0, &blob) == SQLITE_OK;
    const int bytes = ok ? sqlite3_blob_bytes(blob) : 0;
    ok = ok && static_cast<std::size_t>(bytes) <= SqliteStoreOpener::kLongestText;
    if (ok) {
      out.resize(static_cast<std::size_t>(bytes));
      ok = sqlite3_blob_read(blob, out.data(), bytes, 0) == SQLITE_OK;
    }
    sqlite3_blob_close(blob);
    return ok;
  }

  // Any other layout that reads as key and value; it is moved aside before any write.
  int loadAnyRows() {
    return eachRow("SELECT key, value FROM settings", [&](sqlite3_stmt* st) {
      std::string key = column(st, 0), value = column(st, 1);
      if (std::max(key.size(), value.size()) <= SqliteStoreOpener::kLongestText) memory_[key] = value;
    });
  }

  void closeDb() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }

  void fault(const std::string& what) {
    if (faultLogged_) return;
    faultLogged_ = true;
    log_.line("settings store: " + what);
  }

  void startBudget() { deadline_ = Clock::now() + SqliteStoreOpener::kBusyBudget; }

  // Another writer holds the file: wait 1, 2, then 4 ms at a time, but never past the
  // budget of the call, so that the tick it runs in keeps its time.
  static int onBusy(void* self, int count) {
    const Clock::time_point deadline = static_cast<SqliteStore*>(self)->deadline_;
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return 0;
    const Clock::duration wait = std::chrono::milliseconds(1 << std::min(count, 2));
    std::this_thread::sleep_for(std::min(wait, deadline - now));
    return 1;
  }

  fs::path file_;
  DebugLog& log_;
  sqlite3* db_ = nullptr;
  bool faultLogged_ = false;
  bool repairBeforeWrite_ = false;
  bool landed_ = true;
  Clock::time_point deadline_;
  std::string lastError_;
  std::map<std::string, std::string> memory_;
  std::set<std::string> dirty_;  // written, not yet on the disk
};

}  // namespace

std::filesystem::path SqliteStoreOpener::fileFor(const std::string& name, const std::string& localPath) const {
  // The local path names a folder inside the private storage; it never climbs out of it.
  std::filesystem::path dir = dataDir_;
  for (const auto& part : std::filesystem::path(localPath))
    if (part != "/" && part != "." && part != ".." && !part.empty()) dir /= part;
  std::string file;
  for (char c : name) file += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
  return dir / (file + ".sqlite");
}

std::unique_ptr<SettingsStore> SqliteStoreOpener::open(const std::string& name, const std::string& localPath) {
  return std::make_unique<SqliteStore>(dataDir_.empty() ? std::filesystem::path() : fileFor(name, localPath), log_);
}

}  // namespace md
