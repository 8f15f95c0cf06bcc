#pragma once
// Folders and file systems for the store fault tests: a temporary folder, a small tmpfs,
// ways to make a folder read-only, and a log that keeps its lines.
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/services.h"
#include "app/temporary_folder.h"

namespace md::reliability {

using TempDir = TemporaryFolder;

struct LineLog : DebugLog {
  void line(const std::string& text) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

inline bool isRoot() { return geteuid() == 0; }

// SQLite's own verdict on a store file ("ok" when whole). Opened for writing, so that a
// journal left by a killed writer is rolled back first, as the app's next open would.
inline std::string integrityOf(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return result;
}

// Runs `sql` on a store file as another program would; true when it all ran.
inline bool execOn(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

inline std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A tmpfs of `size` mounted on `at` for the life of the object (root only).
class Tmpfs {
 public:
  Tmpfs(const std::filesystem::path& at, const std::string& size) : at_(at) {
    std::string options = "size=" + size;
    mounted_ = mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~Tmpfs() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  bool remount(bool readOnly) {
    unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return mount("tmpfs", at_.c_str(), "tmpfs", flags, nullptr) == 0;
  }

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
};

// Makes `folder` refuse new files and changes until the object goes. As root permission
// bits stop nothing, so the folder is made immutable instead; `how` says what was used,
// or is empty when nothing could be.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::filesystem::path& folder) : folder_(folder) {
    if (!isRoot()) {
      std::error_code ec;
      std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec,
                                   std::filesystem::perm_options::replace, ec);
      if (!ec) how = "permissions 0500";
      return;
    }
    std::string cmd = "chattr +i '" + folder.string() + "' 2>/dev/null";
    if (std::system(cmd.c_str()) == 0) how = "chattr +i";
  }
  ~ReadOnlyFolder() {
    if (how == "chattr +i") {
      std::string cmd = "chattr -i '" + folder_.string() + "' 2>/dev/null";
      if (std::system(cmd.c_str()) != 0) return;
    }
    std::error_code ec;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  }
  std::string how;

 private:
  std::filesystem::path folder_;
};

}  // namespace md::reliability
