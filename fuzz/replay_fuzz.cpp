// The replay script reader fed any bytes, driving the real app core: a bad line is refused
// with a reason, never a crash, and every dump is JSON.
#include <cctype>
#include <string>

#include "fuzz/fuzz_input.h"
#include "testkit/driver.h"

using namespace md;
using md::fuzz::require;

namespace {

// Scripts that only ask for a very long run (tick 90000000) are real scripts but would
// stall the fuzzer; numbers are kept small and their sum bounded.
bool shortEnough(std::string_view script) {
  long budget = 0;
  std::size_t digits = 0;
  long value = 0;
  for (std::size_t i = 0; i <= script.size(); ++i) {
    char c = i < script.size() ? script[i] : ' ';
    if (std::isdigit(static_cast<unsigned char>(c))) {
      if (++digits > 4) return false;
      value = value * 10 + (c - '0');
      continue;
    }
    if ((c == 'e' || c == 'E') && digits > 0) return false;  // 9e9
    budget += value;
    digits = 0;
    value = 0;
  }
  return budget <= 20000;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string script(reinterpret_cast<const char*>(data), size);
  if (!shortEnough(script)) return -1;  // not kept in the corpus
  EventSink sink = [](const nlohmann::ordered_json& j) {
    std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    require(!line.empty() && line.front() == '{' && line.find('\n') == std::string::npos, "a dump that is not one JSON line");
  };
  DriverOptions options;
  Driver driver(std::move(options), sink);
  std::string error;
  if (!driver.runScript(script, error)) require(error.rfind("line ", 0) == 0, "a refusal that names no line", error);
  sink(driver.dump());
  return 0;
}
