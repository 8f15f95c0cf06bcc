/*
 * Runs a script against a headless app and writes the resulting events as one JSON object per
 * line. Arguments and the script source are checked first, then the data folder, store, drawing
 * and optional sound tape are put into the options from which the driver is built. The driver
 * reads the script as a stream, and its result decides the return value: 0 for done, 1 for failed,
 * 2 for refused. When asked for, the audio is written after the run.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/quoted.h"
#include "headless/headless_commands.h"
#include "headless/platform_drawing.h"
#include "platform/sdl/sound/sound_tape.h"
#include "platform/sdl/sound/wav_file.h"
#include "platform/sqlite/sqlite_store.h"
#include "testkit/driver.h"

namespace md::cli {

int runReplay(const Args& args, std::ostream& out, std::ostream& err) {
  CommonOptions opt;
  std::string problem;
  Args rest;
  if (!parseCommonOptions(args, opt, rest, problem)) {
    err << "matchdial replay: " << problem << "\n";
    return 2;
  }
  if (rest.size() != 1) {
    err << "matchdial replay: expected one SCRIPT (or - for standard input)\n";
    return 2;
  }
  std::ifstream file;
  if (rest[0] != "-") {
    std::error_code ec;
    // Some platforms let a folder be opened as a file and fail only on reading, so it is turned
    // away before the open.
    if (std::filesystem::is_directory(rest[0], ec)) {
      err << "matchdial replay: SCRIPT " << quotedText(rest[0]) << " is a folder, not a script\n";
      return 2;
    }
    file.open(rest[0], std::ios::binary);
    if (!file) {
      err << "matchdial replay: SCRIPT " << quotedText(rest[0]) << " cannot be read\n";
      return 2;
    }
  }
  std::istream& script = rest[0] == "-" ? std::cin : file;

  ScopedDataDir data(opt.dataDir);
  if (!data.ok()) {
    err << "matchdial replay: --data-dir: " << data.error() << "\n";
    return 2;
  }
  // The replace handler swaps invalid UTF-8 for a replacement character; the default handler would
  // throw and end the run on one bad string.
  EventSink sink = [&out](const nlohmann::ordered_json& j) { out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n"; };
  SinkLog storeLog(sink);
  SqliteStoreOpener store(data.path(), storeLog);
  DriverOptions options;
  options.store = &store;
  options.language = opt.lang;
  installPlatformDrawing(options, opt, data.path());
  // The sound as a speaker would have played it, tick for tick, when --audio asks for it.
  const App* running = nullptr;
  std::unique_ptr<sound::SoundTape> tape;
  if (!opt.audioFile.empty()) {
    // The tape has to exist before the driver, since the options carry it, yet its clock is the
    // driver's app. The lambda therefore reads running at each call and gives tick 0 until the
    // pointer is set below.
    tape = std::make_unique<sound::SoundTape>([&running] { return running ? running->ticks : 0L; });
    options.sound = tape.get();
  }
  Driver driver(std::move(options), sink);
  running = &driver.app();
  out.flush();
  std::string error;
  // Each line's output leaves at once, so that a tool can drive the replay through a pipe.
  // A reader that has gone stops the run.
  LineResult result = driver.runStream(script, error, [&out] { return static_cast<bool>(out.flush()); });
  out.flush();
  // A script that failed part way still gets its audio; only a refused one writes none. Recording
  // up to the last tick comes first, so that the file covers the time up to the end of the run.
  if (tape && result != LineResult::Refused) {
    tape->recordUpTo(driver.app().ticks);
    std::string problem;
    if (!sound::writeWav(opt.audioFile, tape->heard(), sound::kSampleRate, problem)) {
      err << "matchdial replay: --audio: " << problem << "\n";
      return 1;
    }
  }
  if (result == LineResult::Done) return 0;
  err << "matchdial replay: " << error << "\n";
  return result == LineResult::Failed ? 1 : 2;
}

}  // namespace md::cli
