// The window app. The commands that run the app without a window, and --help that lists
// them, belong to matchdial-headless: they are handed over with the same command line, so
// the window app links none of the test kit they stand on.
#include <iostream>
#include <string>

#include "cli/command_streams.h"
#include "cli/commands.h"

namespace {

int run(int argc, char** argv) {
  const std::string cmd = argc > 1 ? argv[1] : "";
  const bool window = cmd.empty() || (cmd.rfind("--", 0) == 0 && cmd != "--help");
  if (!window) return md::cli::runHeadless(argv, std::cerr);
  const md::cli::Args all(argv + 1, argv + argc);
  return md::cli::runWindow(all, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) { return md::cli::runWithStreams(argc, argv, run); }
