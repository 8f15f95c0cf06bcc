/*
 * Parses the monkey command's options, opens a store in the chosen data folder and runs the random
 * events against it. Every option takes a value, so arguments are read in pairs, and the first bad
 * one ends the command with 2 before a data folder is prepared. The report's summary goes to
 * standard output, and the details of a failure follow on standard error.
 */
#include <charconv>
#include <iostream>

#include "testkit/monkey.h"
#include "headless/monkey.h"
#include "cli/options.h"
#include "platform/sqlite/sqlite_store.h"

namespace md::cli {
namespace {

// Accepts the text only if the whole of it is a number that fits T. "12x" stops at the x, so p is
// not end; an overflow sets ec; from_chars takes no leading space or plus sign.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && p == end;
}

// Store faults go to standard error: the run goes on, but a reader should know.
class ErrLog : public DebugLog {
 public:
  explicit ErrLog(std::ostream& err) : err_(err) {}
  void line(const std::string& text) override { err_ << "matchdial monkey: " << text << "\n"; }

 private:
  std::ostream& err_;
};

}  // namespace

int runMonkey(const Args& args, std::ostream& out, std::ostream& err) {
  MonkeyOptions options;
  std::string dataDir;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool hasValue = i + 1 < args.size();
    std::string value = hasValue ? args[i + 1] : "";
    bool ok = true;
    if (a == "--events") ok = hasValue && parseNumber(value, options.events) && options.events >= 0;
    else if (a == "--seed") ok = hasValue && parseNumber(value, options.seed);
    else if (a == "--data-dir") {
      ok = hasValue && !value.empty();
      dataDir = value;
    } else {
      err << "matchdial monkey: unknown argument '" << a << "'\n";
      return 2;
    }
    if (!ok) {
      err << "matchdial monkey: " << a << " needs " << (a == "--data-dir" ? "a folder" : "a whole number >= 0") << "\n";
      return 2;
    }
    // Steps over the value just used; the loop's own increment then reaches the next option.
    ++i;
  }
  ScopedDataDir data(dataDir);
  if (!data.ok()) {
    err << "matchdial monkey: --data-dir: " << data.error() << "\n";
    return 2;
  }
  // The log and the data folder are declared before the store that is built from them, so they are
  // destroyed after it.
  ErrLog log(err);
  SqliteStoreOpener store(data.path(), log);
  options.store = &store;
  MonkeyReport report = md::runMonkey(options);
  out << monkeySummary(report) << "\n";
  if (report.failure) {
    err << monkeyFailureText(report);
    return 1;
  }
  return 0;
}

}  // namespace md::cli
