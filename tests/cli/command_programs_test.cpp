// Two programs, one command line: matchdial opens the window and hands every command to
// matchdial-headless, which runs commands only.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/command_run.h"

namespace md {
namespace {

const std::string kHeadless = (std::filesystem::path(MATCHDIAL_BINARY).parent_path() / "matchdial-headless").string();

TEST(CommandPrograms, TheCommandProgramWithoutACommandListsItsCommandsAndTheWindowAppOpensTheWindow) {
  struct Case {
    const char* what;
    std::string program;
    std::vector<std::string> args;
    int exitCode;
    bool usage;         // the list of commands, on standard error
    const char* says;   // on standard error, when not null
    bool helpOut = false;  // the list of commands, on standard output
  };
  const Case cases[] = {
      {"matchdial-headless alone", kHeadless, {}, 2, true, "a command is needed"},
      {"matchdial-headless with the window's options", kHeadless, {"--lang", "es", "--mute"}, 2, true,
       "a command is needed"},
      {"matchdial-headless --help", kHeadless, {"--help"}, 0, false, nullptr, true},
      {"matchdial alone, with no display", "", {}, 1, false, "no display"},
      {"matchdial with options, with no display", "", {"--lang", "es"}, 1, false, "no display"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clitest::CommandRun command;
    command.program = c.program;
    command.args = c.args;
    // No window can open here: a program that tries says so and stops.
    command.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    const clitest::CommandResult r = clitest::run(command);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    if (c.says) {
      EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    for (const char* name : {"calc", "card", "replay", "monkey", "sounds"}) {
      const bool listed = r.err.find(std::string("\n  ") + name + " ") != std::string::npos;
      EXPECT_EQ(listed, c.usage) << name << ": " << r.err;
    }
    EXPECT_EQ(r.out.find("\n  replay SCRIPT") != std::string::npos, c.helpOut) << r.out;
  }
}

}  // namespace
}  // namespace md
