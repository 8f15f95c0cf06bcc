#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/cli/command_run.h"

namespace md {
namespace {

// With no display the window command says so in one line and stops, instead of running
// unseen on a driver that draws nowhere; a run that asks for such a driver gets it.
TEST(WindowDisplay, NoDisplayIsOneLineAndExitOneUnlessADriverWithoutOneIsAskedFor) {
  struct Case {
    const char* what;
    std::vector<std::string> set;
    int exitCode;
    const char* says;
  };
  const std::string runtime = testing::TempDir();
  const Case cases[] = {
      {"no DISPLAY, no WAYLAND_DISPLAY", {}, 1, "no display"},
      {"empty DISPLAY", {"DISPLAY="}, 1, "no display"},
      {"a DISPLAY nobody serves", {"DISPLAY=:64999", "XDG_RUNTIME_DIR=" + runtime}, 1, "cannot be reached"},
      {"a driver without a display asked for", {"SDL_VIDEODRIVER=dummy"}, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clitest::CommandRun command;
    command.args = {"--exit-after-first-frame", "--no-ads", "--mute", "--data-dir", testing::TempDir() + "display"};
    command.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    command.set = c.set;
    const clitest::CommandResult r = clitest::run(command);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    if (!c.says) continue;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << "names the way out: " << r.err;
  }
}

}  // namespace
}  // namespace md
