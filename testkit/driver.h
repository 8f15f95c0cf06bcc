#pragma once
// The headless driver: runs the real app core with recording services and feeds it one
// script command at a time. The replay command, the tests and the benchmarks all use it.
#include <cstddef>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "testkit/recording.h"

namespace md {

struct DriverOptions {
  SettingsStoreOpener* store = nullptr;  // null: settings in memory
  std::string language = "en";
  bool shareSupported = true;
  // Draws the stage into a PNG file; sets `error` and returns false when it cannot.
  std::function<bool(const App&, const std::string& file, std::string& error)> shot;
  // Stores each shared picture; none leaves the share's "image" empty.
  PictureWriter writePicture;
  AppConfig config;
  Painter* painter = nullptr;  // off-screen drawing of the share card; none leaves it empty
  SoundPlayer* sound = nullptr;  // hears the sounds after they are reported; none: reported only
  ContentFiles contentFiles = embeddedContentFile;
};

// The most a script line may ask for, so that no line can hang a run or fill the memory.
struct ScriptLimits {
  static constexpr long kTicks = 1'000'000;         // tick N
  static constexpr long kSteps = 10'000;            // the STEPS of turn and drag
  static constexpr double kDegrees = 3'600;         // |DEG| of turn: ten whole turns
  static constexpr std::size_t kLineBytes = 1 << 20;  // one line, without its line break
};

// What a script line came to: carried out, refused as a bad line (an unknown command, bad
// arguments, a limit passed), or failed because the platform could not do it.
enum class LineResult { Done, Refused, Failed };

class Driver {
 public:
  Driver(DriverOptions options, EventSink out);
  ~Driver();

  // Runs one script line; `error` says why it was not Done (the caller names the line).
  LineResult runLine(const std::string& line, std::string& error);
  bool run(const std::string& line, std::string& error) { return runLine(line, error) == LineResult::Done; }
  // Runs each line as it is read, calling `afterLine` after each; stops at the first line
  // not Done with "line N: ..." in `error`. A read error is Refused; `afterLine` answering
  // false (the output is gone) is Failed.
  LineResult runStream(std::istream& in, std::string& error, const std::function<bool()>& afterLine = {});
  bool runScript(const std::string& script, std::string& error);

  App& app() { return *app_; }
  RecordingAds& ads() { return ads_; }
  RecordingShare& share() { return share_; }
  RecordingLog& log() { return log_; }
  RecordingHaptics& haptics() { return haptics_; }
  bool quit() const { return quit_; }

  // The centre of the named control as it stands now.
  bool centreOf(const std::string& ref, double& x, double& y, std::string& error);

  nlohmann::ordered_json dump();
  nlohmann::ordered_json inspect(const std::string& name);
  // The screen's description for a screen reader, as it stands now.
  nlohmann::ordered_json semantics();

  // Single events, as the script's commands make them.
  void tick(int n = 1);
  void down(double x, double y);
  void move(double x, double y);
  void up(double x, double y);
  void tap(double x, double y);
  void key(Key k);
  void wheel(double x, double y, double dy);
  void type(const std::string& text);

 private:
  void afterEvent();

  DriverOptions options_;
  EventSink out_;
  MemoryStoreOpener memory_;
  std::unique_ptr<RecordingStoreOpener> store_;
  RecordingAds ads_;
  RecordingShare share_;
  RecordingLog log_;
  RecordingSound sound_;
  RecordingHaptics haptics_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<App> app_;
  bool quit_ = false;
};

// Every AppState field under its app name; no value is null.
nlohmann::ordered_json stateJson(const AppState& s);

}  // namespace md
