#pragma once
// Options shared by the commands that run the app.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/temporary_folder.h"
#include "cli/commands.h"

namespace md::cli {

struct CommonOptions {
  std::string dataDir;  // empty: a fresh temporary folder
  std::string lang = "en";
  std::string shotsDir;
  std::string audioFile;  // replay only: the mixed sound written as WAV
  bool noAds = false;
  bool testAds = false;  // the ad client's labelled placeholders, for developers
};

// Takes --data-dir, --lang, --shots, --audio, --no-ads and --test-ads out of args; the rest goes to `rest`.
bool parseCommonOptions(const Args& args, CommonOptions& opt, Args& rest, std::string& problem);

// The data folder for a run: the one given, or a temporary one removed at the end, also
// when a signal stops the run.
class ScopedDataDir {
 public:
  explicit ScopedDataDir(const std::string& given);
  ~ScopedDataDir();
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::unique_ptr<TemporaryFolder> temporary_;  // when none was given
  std::string error_;
};

}  // namespace md::cli
