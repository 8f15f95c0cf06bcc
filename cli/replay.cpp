/*
 * Plays a script through the app without a window and writes its events to `out`, one JSON object
 * a line. The script is read whole and the data folder settled before the driver exists, so bad
 * arguments end the run early with code 2. A script that fails midway also gives 2, after its
 * earlier events.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "cli/commands.h"
#include "cli/options.h"
#include "platform/sqlite/sqlite_store.h"
#include "testkit/driver.h"

namespace md::cli {

int runReplay(const Args& args, std::ostream& out, std::ostream& err) {
  CommonOptions opt;
  std::string script;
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
  if (rest[0] == "-") {
    std::ostringstream all;
    all << std::cin.rdbuf();
    script = all.str();
  } else {
    std::ifstream in(rest[0], std::ios::binary);
    if (!in) {
      err << "matchdial replay: SCRIPT '" << rest[0] << "' cannot be read\n";
      return 2;
    }
    std::ostringstream all;
    all << in.rdbuf();
    script = all.str();
  }

  // Declared before the store and the driver, so it is destroyed after them and a temporary folder
  // outlives its users.
  ScopedDataDir data(opt.dataDir);
  if (!data.ok()) {
    err << "matchdial replay: --data-dir: " << data.error() << "\n";
    return 2;
  }
  // Invalid UTF-8 is replaced, since dump would otherwise throw.
  EventSink sink = [&out](const nlohmann::ordered_json& j) { out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n"; };
  SinkLog storeLog(sink);
  SqliteStoreOpener store(data.path(), storeLog);
  DriverOptions options;
  options.store = &store;
  options.language = opt.lang;
  installPlatformDrawing(options, opt, data.path(), err);
  Driver driver(std::move(options), sink);
  std::string error;
  if (!driver.runScript(script, error)) {
    out.flush();
    err << "matchdial replay: " << error << "\n";
    return 2;
  }
  out.flush();
  return 0;
}

}  // namespace md::cli
