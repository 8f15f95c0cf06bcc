#include "platform/sqlite/sqlite_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <set>
#include <system_error>
#include <optional>
#include <thread>

#include "platform/sqlite/folder_lock.h"

namespace md {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The one layout the store makes, as SQLite keeps its text.
constexpr const char* kTable = "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)";
constexpr const char* kTableIfMissing =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)";

// What a failed step says: another writer holds the file for now, the file was moved or
// replaced since it was opened (SQLite's advice: close it and open the path again), the
// file cannot take the write (a layout of someone else's), or the device failed (full,
// read-only, I/O).
enum class Fault { None, Busy, Moved, Unfit, Device };

Fault faultOf(int rc) {
  if (rc == SQLITE_READONLY_DBMOVED) return Fault::Moved;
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

bool isDamage(int rc) { return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT; }

// Changed: the path named another file after the open than before it.
enum class Opened { Yes, Damaged, Busy, Changed, Failed };
enum class Layout { Ours, Empty, Foreign };

// Which file a path names, so that a file judged damaged is told from one made since.
struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  bool operator==(const FileId&) const = default;
};

std::optional<FileId> idOf(const fs::path& p) {
  struct stat st{};
  if (::lstat(p.c_str(), &st) != 0) return std::nullopt;
  return FileId{st.st_dev, st.st_ino};
}

bool isLink(const fs::path& p) {
  struct stat st{};
  return ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

class SqliteStore : public SettingsStore {
 public:
  SqliteStore(fs::path file, DebugLog& log) : file_(std::move(file)), log_(log) {
    startBudget(SqliteStoreOpener::kBusyBudget);
    if (!file_.empty()) openFile();
  }
  ~SqliteStore() override {
    // What did not land yet gets one last try; with no tick to keep, another writer is
    // waited for longer. What still does not land is said, whatever was logged before.
    if (db_ && !dirty_.empty() && !land(SqliteStoreOpener::kExitBudget)) {
      std::string keys;
      for (const auto& key : dirty_) keys += (keys.empty() ? "" : ", ") + key;
      log_.line("settings store: at exit, settings written in this run did not land (" + lastError_ + "): " + keys);
    }
    closeDb();
  }

  std::optional<std::string> read(const std::string& key) override {
    if (auto it = memory_.find(key); it != memory_.end()) return it->second;
    if (!db_ || unread_ || key.size() > SqliteStoreOpener::kLongestText || looked_.count(key)) return std::nullopt;
    startBudget(SqliteStoreOpener::kBusyBudget);
    std::optional<std::string> value;
    const int rc = lookUp(key, value);
    if (rc == SQLITE_OK) {
      looked_.insert(key);
      if (value) memory_[key] = *value;
      return value;
    }
    if (isDamage(rc)) repair("damaged");
    else fault("cannot read " + file_.string() + " (" + sqlite3_errstr(rc) + ")");
    return std::nullopt;
  }
  void writeText(const std::string& key, const std::string& value) override { write(key, value); }
  void writeBool(const std::string& key, bool value) override { write(key, value ? "true" : "false"); }
  void flush() override { landed_ = land(SqliteStoreOpener::kBusyBudget); }
  bool landed() const override { return landed_; }

 private:
  void write(const std::string& key, const std::string& value) {
    memory_[key] = value;
    dirty_.insert(key);
  }

  // Puts every write not yet on the disk there in one transaction.
  bool land(std::chrono::milliseconds budget) {
    if (dirty_.empty()) return true;
    if (!db_) return false;
    startBudget(budget);
    bool repaired = false;
    if (repairBeforeWrite_) {
      if (!repair("its layout is not the store's")) return false;
      repaired = true;
    }
    // A write that changes nothing would not notice that the file was moved.
    if (idOf(file_) != opened_ && !reopen()) return false;
    Fault f = commit();
    if (f == Fault::Moved && reopen()) f = commit();
    if (f == Fault::Unfit && !repaired && repair(lastError_)) f = commit();
    if (f == Fault::None) {
      dirty_.clear();
      faultLogged_ = false;  // a later failure is news again
      return true;
    }
    fault(std::string(f == Fault::Busy ? "the file stayed busy" : "a write failed") + " (" + lastError_ +
          "); what did not land is tried again with the next write and at exit");
    return false;
  }

  Fault commit() {
    Fault f = step(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    if (f != Fault::None) return f;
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
    // A file can take the write yet have an index that disagrees with its table (found by
    // fuzzing): the next launch would not read the setting back. Each write is read back
    // the way a launch reads it before it is committed.
    for (auto key = dirty_.begin(); f == Fault::None && key != dirty_.end(); ++key) {
      std::optional<std::string> stored;
      f = step(lookUp(*key, stored));
      if (f == Fault::None && stored != memory_[*key]) {
        f = Fault::Unfit;
        lastError_ = "a written setting does not read back";
      }
    }
    if (f == Fault::None) f = step(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr));
    if (f != Fault::None) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return f;
  }

  Fault step(int rc) {
    const Fault f = faultOf(rc);
    if (f != Fault::None) lastError_ = sqlite3_errcode(db_) == SQLITE_OK ? sqlite3_errstr(rc) : sqlite3_errmsg(db_);
    return f;
  }

  // One stored setting, found through the key's index as every read and write finds it;
  // an index entry that leads to a row of another key is damage.
  int lookUp(const std::string& key, std::optional<std::string>& value) {
    value.reset();
    if (foreign_) return lookUpForeign(key, value);
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT rowid FROM settings WHERE key = ?1", -1, &st, nullptr);
    sqlite3_int64 row = 0;
    if (rc == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
      rc = sqlite3_step(st);
      if (rc == SQLITE_ROW) row = sqlite3_column_int64(st, 0);
    }
    sqlite3_finalize(st);
    if (rc == SQLITE_DONE) return SQLITE_OK;
    if (rc != SQLITE_ROW) return rc;
    std::optional<std::string> storedKey;
    if ((rc = text(row, "key", storedKey)) != SQLITE_OK) return rc;
    if (storedKey != key) return SQLITE_CORRUPT;
    return text(row, "value", value);
  }

  // Read through a blob handle, which tells the length first, so that a value longer than
  // any setting is never loaded at all (it reads as not set).
  int text(sqlite3_int64 row, const char* column, std::optional<std::string>& out) {
    sqlite3_blob* blob = nullptr;
    int rc = sqlite3_blob_open(db_, "main", "settings", column, row, 0, &blob);
    const int bytes = rc == SQLITE_OK ? sqlite3_blob_bytes(blob) : 0;
    if (rc == SQLITE_OK && static_cast<std::size_t>(bytes) <= SqliteStoreOpener::kLongestText) {
      out.emplace(static_cast<std::size_t>(bytes), '\0');
      rc = sqlite3_blob_read(blob, out->data(), bytes, 0);
    }
    sqlite3_blob_close(blob);
    if (rc != SQLITE_OK) out.reset();
    return rc;
  }

  // Any other layout that reads as key and value; it is moved aside before any write.
  int lookUpForeign(const std::string& key, std::optional<std::string>& value) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_finalize(st);
      return isDamage(rc) ? rc : SQLITE_OK;  // no such table: nothing stored
    }
    sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      std::string v = column(st, 0);
      if (v.size() <= SqliteStoreOpener::kLongestText) value = std::move(v);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  static std::string column(sqlite3_stmt* st, int col) {
    const unsigned char* t = sqlite3_column_text(st, col);
    return std::string(t ? reinterpret_cast<const char*>(t) : "", static_cast<std::size_t>(sqlite3_column_bytes(st, col)));
  }

  // A file that cannot take a write is treated as damaged: kept aside byte for byte, and
  // a fresh file takes every setting this run knows. When another instance has already
  // put a fresh file there, that one is used as it is.
  bool repair(const std::string& why) {
    FolderLock lock(file_.parent_path(), deadline_);
    if (!lock.held()) {
      fault("cannot write " + file_.string() + " (" + why + "); another instance holds the data folder");
      return false;
    }
    closeDb();
    fs::path aside;
    std::string problem;
    const Moved moved = moveAside(opened_, aside);
    if (moved == Moved::Failed) {
      fault("cannot write " + file_.string() + " (" + why + ") nor move it aside; settings are kept for this run only");
      return false;
    }
    if (tryOpen(problem) != Opened::Yes) {
      closeDb();
      fault("cannot make a fresh store after moving " + file_.string() + " aside (" + problem + ")");
      return false;
    }
    if (moved == Moved::Gone) return true;
    for (const auto& [key, value] : memory_) dirty_.insert(key);
    fault(file_.string() + " could not take a write (" + why + "); moved aside to " + aside.string() +
          " and a fresh store made");
    return true;
  }

  // Gone: the path no longer names that file (another instance moved it aside already).
  enum class Moved { Yes, Gone, Failed };

  // Called holding the folder's lock.
  Moved moveAside(const FileId& damaged, fs::path& aside) {
    struct stat st{};
    if (::lstat(file_.c_str(), &st) != 0) return errno == ENOENT ? Moved::Gone : Moved::Failed;
    if (!S_ISREG(st.st_mode)) return Moved::Failed;
    if (!(FileId{st.st_dev, st.st_ino} == damaged)) return Moved::Gone;
    std::error_code ec;
    aside = file_;
    aside += ".damaged";
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
      aside = file_;
      aside += ".damaged-" + std::to_string(n);
    }
    fs::rename(file_, aside, ec);
    return ec ? Moved::Failed : Moved::Yes;
  }

  // The file was moved or replaced while the store had it open: the path is opened again.
  // A fresh file there takes every setting this run knows; a store that another instance
  // put there takes only what this run wrote.
  bool reopen() {
    closeDb();
    openFile();
    if (created_)
      for (const auto& [key, value] : memory_) dirty_.insert(key);
    return db_ != nullptr;
  }

  // Opens the file, moving a damaged one aside once; on failure the store runs in memory.
  void openFile() {
    fs::path journal = file_;
    journal += "-journal";
    // SQLite would create a missing link target wherever it points, outside the data folder.
    if (isLink(file_) || isLink(journal)) {
      fault((isLink(file_) ? file_ : journal).string() +
            " is a symbolic link; it is left alone and settings are kept for this run only");
      return;
    }
    bool movedOnce = false;
    for (int attempt = 0; attempt < 4; ++attempt) {
      std::string problem;
      Opened opened = tryOpen(problem);
      if (opened == Opened::Yes) return;
      closeDb();
      if (opened == Opened::Changed) continue;
      if (opened == Opened::Damaged && !movedOnce) {
        movedOnce = true;
        FolderLock lock(file_.parent_path(), deadline_);
        fs::path aside;
        const Moved moved = lock.held() ? moveAside(opened_, aside) : Moved::Failed;
        if (moved == Moved::Yes) log_.line("settings store: damaged file moved aside to " + aside.string());
        if (moved != Moved::Failed) continue;
      }
      if (opened == Opened::Busy && connect(problem)) {
        unread_ = true;
        fault(file_.string() + " stayed busy at start; its settings are not read in this run, new ones are still written");
        return;
      }
      fault("cannot open " + file_.string() + " (" + problem + "); settings are kept for this run only");
      return;
    }
    fault("cannot open " + file_.string() + " (it kept changing); settings are kept for this run only");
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
    sqlite3_extended_result_codes(db_, 1);  // a moved file is told from a read-only one
    sqlite3_busy_handler(db_, &SqliteStore::onBusy, this);
    return true;
  }

  // Nothing is added to a file before its layout is known to be ours or none at all, so
  // that a file of someone else's is moved aside as it was. Only the layout is read here;
  // the settings are looked up one by one as they are read.
  Opened tryOpen(std::string& problem) {
    const std::optional<FileId> before = idOf(file_);
    if (!connect(problem)) return Opened::Failed;
    int rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    Layout layout = Layout::Empty;
    // A file that is not a database fails here, at its first read.
    if (rc == SQLITE_OK) rc = layoutOf(layout);
    created_ = rc == SQLITE_OK && layout == Layout::Empty;
    if (created_) {
      rc = sqlite3_exec(db_, kTableIfMissing, nullptr, nullptr, nullptr);
      if (rc == SQLITE_OK) rc = layoutOf(layout);
    }
    if (rc != SQLITE_OK) problem = sqlite3_errmsg(db_);
    // The file the connection has is the one the path named before and after.
    const std::optional<FileId> after = idOf(file_);
    if (!after || (before && !(*before == *after))) {
      problem = "the file changed while it was opened";
      return Opened::Changed;
    }
    opened_ = *after;
    if (faultOf(rc) == Fault::Busy) return Opened::Busy;
    if (isDamage(rc)) return Opened::Damaged;
    if (rc != SQLITE_OK) return Opened::Failed;
    // A layout of someone else's (a view, no key, a trigger) is read as it is and moved
    // aside at the first write, which it might refuse.
    foreign_ = repairBeforeWrite_ = layout != Layout::Ours;
    return Opened::Yes;
  }

  // Ours: exactly the table the store makes and its key's index, nothing that could
  // refuse a write or read back something else.
  int layoutOf(Layout& layout) {
    std::set<std::string> objects;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT type, name, tbl_name, sql FROM sqlite_schema", -1, &st, nullptr);
    if (rc == SQLITE_OK)
      while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        objects.insert(column(st, 0) + "|" + column(st, 1) + "|" + column(st, 2) + "|" + column(st, 3));
    sqlite3_finalize(st);
    const bool ours = objects == std::set<std::string>{std::string("table|settings|settings|") + kTable,
                                                       "index|sqlite_autoindex_settings_1|settings|"};
    layout = ours ? Layout::Ours : objects.empty() ? Layout::Empty : Layout::Foreign;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  void closeDb() {
    looked_.clear();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }

  void fault(const std::string& what) {
    if (faultLogged_) return;
    faultLogged_ = true;
    log_.line("settings store: " + what);
  }

  void startBudget(std::chrono::milliseconds budget) { deadline_ = Clock::now() + budget; }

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
  FileId opened_;  // the file the connection has
  bool faultLogged_ = false;
  bool repairBeforeWrite_ = false;
  bool foreign_ = false;
  bool created_ = false;  // the file opened last was made by this store
  bool unread_ = false;  // busy at the open: what the file holds is not read in this run
  bool landed_ = true;
  Clock::time_point deadline_;
  std::string lastError_;
  std::map<std::string, std::string> memory_;  // written in this run, or read
  std::set<std::string> looked_;  // looked up in the file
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
