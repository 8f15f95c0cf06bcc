#pragma once
// What the headless driver gets from the platform: the real renderer and PNG writer, and a
// log that reports each line as an event.
#include <filesystem>
#include <string>

#include "cli/options.h"
#include "testkit/driver.h"

namespace md::cli {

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
