#pragma once
// Options shared by the commands that run the app.
#include <filesystem>
#include <iosfwd>
#include <string>

#include "cli/commands.h"
#include "testkit/driver.h"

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
  bool temporary_ = false;
  std::string error_;
};

// A debug log that reports each line as an event.
class SinkLog : public DebugLog {
 public:
  explicit SinkLog(EventSink& sink) : sink_(sink) {}
  void line(const std::string& text) override {
    if (sink_) sink_({{"event", "log"}, {"line", text}});
  }

 private:
  EventSink& sink_;
};

// Gives the driver the real renderer for `shot` and the PNG writer for shared pictures,
// when the platform has them.
void installPlatformDrawing(DriverOptions& options, const CommonOptions& opt, const std::filesystem::path& dataDir);

}  // namespace md::cli
