#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "app/services.h"

namespace md {

// Settings on SQLite, one file per store in the app's data folder. Writes reach the file
// at the flush, all of them in one transaction; a setting is read from the file when it is
// first asked for. A store that cannot be opened keeps its values in memory for the run and
// logs the fault once; a damaged file, or one whose layout is not the store's, is moved
// aside (never deleted, never a file another instance has just made) and a fresh one is
// made. A file moved or replaced while it is open is opened again at the next write. A
// flush that does not land says so through landed(), and its writes go again with the next
// flush and at the store's end, which logs what still did not land.
// With no data folder at all the store keeps its values in memory and logs nothing.
class SqliteStoreOpener : public SettingsStoreOpener {
 public:
  // Another process writing the same file is waited for this long at most, per open or
  // flush, so that a tick keeps its 33 ms.
  static constexpr std::chrono::milliseconds kBusyBudget{20};
  // At the store's end no tick waits.
  static constexpr std::chrono::milliseconds kExitBudget{2000};
  static constexpr std::size_t kLongestText = SettingsStore::kLongestText;

  SqliteStoreOpener(std::filesystem::path dataDir, DebugLog& log) : dataDir_(std::move(dataDir)), log_(log) {}
  std::unique_ptr<SettingsStore> open(const std::string& name, const std::string& localPath) override;

  // The file that holds the store `name` at `localPath`.
  std::filesystem::path fileFor(const std::string& name, const std::string& localPath) const;

 private:
  std::filesystem::path dataDir_;
  DebugLog& log_;
};

}  // namespace md
