#include "platform/sqlite/sqlite_store.h"

#include <sqlite3.h>

#include <cctype>
#include <map>
#include <system_error>

namespace md {
namespace {

class SqliteStore : public SettingsStore {
 public:
  SqliteStore(std::filesystem::path file, DebugLog& log) : file_(std::move(file)), log_(log) { openFile(); }
  ~SqliteStore() override {
    if (db_) {
      if (inTransaction_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_close(db_);
    }
  }

  std::optional<std::string> read(const std::string& key) override {
    if (auto it = memory_.find(key); it != memory_.end()) return it->second;
    return std::nullopt;
  }

  void writeText(const std::string& key, const std::string& value) override { write(key, value); }
  void writeBool(const std::string& key, bool value) override { write(key, value ? "true" : "false"); }

  void flush() override {
    if (!db_ || !inTransaction_) return;
    inTransaction_ = false;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      fault("cannot commit settings");
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
  }

 private:
  void write(const std::string& key, const std::string& value) {
    memory_[key] = value;
    if (!db_) return;
    if (!inTransaction_) {
      if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        fault("cannot begin a settings write");
        return;
      }
      inTransaction_ = true;
    }
    sqlite3_stmt* st = nullptr;
    const char* sql = "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2";
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
      fault("cannot prepare a settings write");
      return;
    }
    sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE) fault("cannot write a setting");
    sqlite3_finalize(st);
  }

  // Opens the file, moving a damaged one aside once; on failure the store runs in memory.
  void openFile() {
    for (int attempt = 0; attempt < 2; ++attempt) {
      std::string problem;
      if (tryOpen(problem)) return;
      closeDb();
      std::error_code ec;
      if (attempt == 0 && problem == "damaged" && std::filesystem::is_regular_file(file_, ec)) {
        std::filesystem::path aside = file_;
        aside += ".damaged";
        for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
          aside = file_;
          aside += ".damaged-" + std::to_string(n);
        }
        std::filesystem::rename(file_, aside, ec);
        if (!ec) {
          log_.line("settings store: damaged file moved aside to " + aside.string());
          continue;
        }
      }
      fault("cannot open " + file_.string() + " (" + problem + "); settings are kept for this run only");
      return;
    }
  }

  bool tryOpen(std::string& problem) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (sqlite3_open_v2(file_.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      problem = db_ ? sqlite3_errmsg(db_) : "out of memory";
      return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // A file that is not a database fails here, at its first read.
    int rc = sqlite3_exec(db_,
                          "PRAGMA synchronous=FULL;"
                          "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
                          nullptr, nullptr, nullptr);
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) {
      problem = "damaged";
      return false;
    }
    if (rc != SQLITE_OK) {
      problem = sqlite3_errmsg(db_);
      return false;
    }
    // A file can open cleanly yet have an index that disagrees with its table; writes would
    // then land in the wrong row and a flushed setting would never be read back.
    if (!wholeFile()) {
      problem = "damaged";
      return false;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &st, nullptr) != SQLITE_OK) {
      problem = "damaged";
      return false;
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      auto text = [&](int col) {
        const unsigned char* t = sqlite3_column_text(st, col);
        return std::string(t ? reinterpret_cast<const char*>(t) : "", sqlite3_column_bytes(st, col));
      };
      memory_[text(0)] = text(1);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
      memory_.clear();
      problem = "damaged";
      return false;
    }
    return true;
  }

  bool wholeFile() {
    sqlite3_stmt* st = nullptr;
    bool whole = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
                 sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0) &&
                 std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok" &&
                 sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    return whole;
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

  std::filesystem::path file_;
  DebugLog& log_;
  sqlite3* db_ = nullptr;
  bool inTransaction_ = false;
  bool faultLogged_ = false;
  std::map<std::string, std::string> memory_;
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
  return std::make_unique<SqliteStore>(fileFor(name, localPath), log_);
}

}  // namespace md
