/*
 * Sorts a command's arguments into shared options and leftovers, and settles the data folder of a
 * run. Parsing stops at the first bad argument, with values read before it already stored in
 * `opt`. A temporary folder is registered for removal on a signal, and that is cleared before the
 * folder's owner is destroyed.
 */
#include "cli/options.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "app/quoted.h"
#include "cli/signal_cleanup.h"
#include "platform/sdl/language_tag.h"

namespace md::cli {

bool parseCommonOptions(const Args& args, CommonOptions& opt, Args& rest, std::string& problem) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop's own step passes over it: for --lang es x, i goes 0, 1,
    // then 2.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        problem = a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    if (a == "--data-dir") {
      if (!value(opt.dataDir)) return false;
    } else if (a == "--lang") {
      std::string tag;
      if (!value(tag)) return false;
      const std::optional<std::string> lang = sdl::languagePart(tag);
      if (!lang) {
        problem = "--lang needs a language tag such as en, es or es-MX, got " + quotedText(tag);
        return false;
      }
      opt.lang = *lang;
    } else if (a == "--shots") {
      if (!value(opt.shotsDir)) return false;
    } else if (a == "--audio") {
      if (!value(opt.audioFile)) return false;
    } else if (a == "--no-ads") {
      opt.noAds = true;
    } else if (a == "--test-ads") {
      opt.testAds = true;
    } else if (a.size() > 2 && a.rfind("--", 0) == 0) {
      problem = "unknown option '" + a + "'";
      return false;
    } else {
      // A lone "-" or "--" lands here too; replay reads "-" as standard input.
      rest.push_back(a);
    }
  }
  return true;
}

ScopedDataDir::ScopedDataDir(const std::string& given) {
  std::error_code ec;
  if (!given.empty()) {
    path_ = given;
    std::filesystem::create_directories(path_, ec);
    // An error counts only when no folder is there afterwards.
    if (ec && !std::filesystem::is_directory(path_)) error_ = "cannot use folder '" + given + "': " + ec.message();
    return;
  }
  temporary_ = std::make_unique<TemporaryFolder>();
  if (!temporary_->ok()) {
    error_ = "cannot make a temporary folder";
    return;
  }
  path_ = temporary_->path();
  removeOnSignal(path_);
}

ScopedDataDir::~ScopedDataDir() {
  // The folder itself goes with temporary_, after this.
  if (temporary_) removeOnSignal({});
}

}  // namespace md::cli
