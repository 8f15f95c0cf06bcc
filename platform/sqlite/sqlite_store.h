#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/services.h"

namespace md {

// Settings on SQLite, one file per store in the app's data folder. A store that cannot
// be opened or written keeps its values in memory for the run and logs the fault once;
// a damaged file is moved aside (never deleted) and a fresh one is made.
class SqliteStoreOpener : public SettingsStoreOpener {
 public:
  SqliteStoreOpener(std::filesystem::path dataDir, DebugLog& log) : dataDir_(std::move(dataDir)), log_(log) {}
  std::unique_ptr<SettingsStore> open(const std::string& name, const std::string& localPath) override;

  // The file that holds the store `name` at `localPath`.
  std::filesystem::path fileFor(const std::string& name, const std::string& localPath) const;

 private:
  std::filesystem::path dataDir_;
  DebugLog& log_;
};

}  // namespace md
