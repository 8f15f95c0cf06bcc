/*
 * Turns the first command-line word into a command and hands the words after it to that command's
 * function. Each function gets the same pair of streams, standard output for results and standard
 * error for complaints, and its return value is passed back unchanged through run to
 * runWithStreams. Help is printed to standard output with 0, while a missing or unknown command is
 * reported on standard error with 2.
 */
#include <iostream>
#include <string>

#include "app/quoted.h"
#include "cli/command_streams.h"
#include "headless/headless_commands.h"
#include "headless/monkey.h"
#include "testkit/driver.h"
#include "testkit/monkey.h"

namespace {

std::string usage() {
  using md::ScriptLimits;
  // A default-built MonkeyOptions supplies the numbers quoted below. runMonkey starts from the
  // same defaults, so changing them there changes both the help text and the behaviour. The replay
  // limits are likewise read from ScriptLimits.
  const md::MonkeyOptions monkey;
  return "usage: matchdial [COMMAND] [ARGS...]\n"
         "\n"
         "With no command the app opens its window:\n"
         "  matchdial [--lang CODE] [--data-dir DIR] [--no-ads] [--test-ads] [--mute]\n"
         "        (--test-ads shows labelled ad placeholders; no ad shows otherwise)\n"
         "\n"
         "commands:\n"
         "  calc NAME1 MONTH1 DAY1 YEAR1 NAME2 MONTH2 DAY2 YEAR2\n"
         "        compute the compatibility of two people and print it as one JSON line\n"
         "  card NAME1 NAME2 SCORE OUT.png\n"
         "        compose the share card for two names (first blank = line break) and a score\n"
         "  replay SCRIPT [--data-dir DIR] [--lang CODE] [--shots DIR] [--audio FILE] [--no-ads]\n"
         "        drive the app headless from a script (- reads standard input), each line\n"
         "        run as it is read; refused: a line over " + std::to_string(ScriptLimits::kLineBytes) +
         " bytes, tick N over " + std::to_string(ScriptLimits::kTicks) +
         ",\n"
         "        turn or drag STEPS over " + std::to_string(ScriptLimits::kSteps) + ", turn DEG beyond " +
         std::to_string(static_cast<long>(ScriptLimits::kDegrees)) + " either way;\n"
         "        --audio FILE writes what a speaker would have played as WAV (a tick = 1/30 s)\n"
         "  monkey [--events N] [--seed S] [--data-dir DIR]\n"
         "        drive the app with N random events (default " + std::to_string(monkey.events) +
         ") from seed S (default " + std::to_string(monkey.seed) +
         "),\n"
         "        checking its invariants\n"
         "  sounds DIR\n"
         "        write every sound the app synthesises as a WAV file into DIR\n"
         "  --help\n"
         "        show this text\n";
}

int run(int argc, char** argv) {
  md::cli::Args rest;
  // Arguments start at index 2, after the program name and the command: `calc ANA 3` leaves ANA
  // and 3. With no command the loop doesn't run and rest stays empty.
  for (int i = 2; i < argc; ++i) rest.emplace_back(argv[i]);
  std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "--help" || cmd == "-h" || cmd == "help") {
    std::cout << usage();
    return 0;
  }
  if (cmd == "calc") return md::cli::runCalc(rest, std::cout, std::cerr);
  if (cmd == "card") return md::cli::runCard(rest, std::cout, std::cerr);
  if (cmd == "replay") return md::cli::runReplay(rest, std::cout, std::cerr);
  if (cmd == "monkey") return md::cli::runMonkey(rest, std::cout, std::cerr);
  if (cmd == "sounds") return md::cli::runSounds(rest, std::cout, std::cerr);
  // The window is matchdial's: this program only runs commands.
  if (cmd.empty() || cmd.rfind("--", 0) == 0) {
    // Options meant for the window, such as --mute, end here as well as an empty command; --help
    // was already answered above. The usage text goes to standard error here because the call
    // failed.
    std::cerr << "matchdial-headless: a command is needed (matchdial alone opens the window)\n\n" << usage();
    return 2;
  }
  std::cerr << "matchdial: unknown command " << md::quotedText(cmd) << " (try matchdial --help)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) { return md::cli::runWithStreams(argc, argv, run); }
