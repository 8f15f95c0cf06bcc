// The replay driver in a browser, for the browser tests: md_replay runs a script exactly as
// `matchdial replay SCRIPT --lang CODE --shots /shots` does and returns its JSON lines; the
// shots are PNG files in the page's in-memory file system.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "testkit/driver.h"
#include "headless/platform_drawing.h"

extern "C" {

// The output lines, then "error: ..." as the last line when the script stopped on a bad
// line. The caller frees the text.
EMSCRIPTEN_KEEPALIVE char* md_replay(const char* script, const char* lang, const char* shotsDir) {
  std::ostringstream out;
  md::EventSink sink = [&out](const nlohmann::ordered_json& j) {
    out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  };
  md::cli::CommonOptions opt;
  opt.lang = lang;
  opt.shotsDir = shotsDir;
  md::DriverOptions options;
  options.language = opt.lang;
  md::cli::installPlatformDrawing(options, opt, shotsDir);
  {
    md::Driver driver(std::move(options), sink);
    std::string error;
    if (!driver.runScript(script, error)) out << "error: " << error << "\n";
  }
  const std::string text = out.str();
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // extern "C"

int main() { return 0; }
