// The commands when their output cannot be written, and their temporary data folder when a
// signal or a reader that has gone stops them.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/cli/command_run.h"
#include "tests/reliability/store_files.h"

namespace md {
namespace {

namespace fs = std::filesystem;
using clitest::CommandRun;
using clitest::Output;
using reliability::TempDir;

// Runs the commands as child processes and checks their exit code, their error text and what they
// leave in the folder TMPDIR names. The first test runs a table of commands against a table of
// outputs. The other two keep a command running, wait for a sign that it is at work, then close
// its output or send it a signal. The look into the temporary folder has to follow finish(),
// because the folder is expected to go only as the command ends.
void writeFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::string repeated(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line;
  return out;
}

TEST(CommandOutput, AnOutputThatCannotBeWrittenFailsTheCommand) {
  TempDir dir;
  const fs::path script = dir.path() / "script.txt";
  writeFile(script, "tick 1\ndump\n");
  const struct {
    const char* what;
    std::vector<std::string> args;
  } commands[] = {
      {"calc", {"calc", "ROSA VEGA", "3", "7", "1990", "TOMAS LUNA", "11", "25", "1988"}},
      {"card", {"card", "ROSA VEGA", "TOMAS LUNA", "54", (dir.path() / "card.png").string()}},
      {"replay", {"replay", script.string()}},
      {"monkey", {"monkey", "--events", "20"}},
      {"--help", {"--help"}},
  };
  const struct {
    Output output;
    const char* what;
  } outputs[] = {{Output::Pipe, "a pipe"}, {Output::Full, "/dev/full"}, {Output::Closed, "a closed descriptor"}};
  for (const auto& o : outputs) {
    for (const auto& c : commands) {
      CommandRun run;
      run.args = c.args;
      run.output = o.output;
      // TMPDIR points into the test's own folder, so whatever the command puts there is deleted
      // with it.
      run.set = {"TMPDIR=" + dir.path().string()};
      const clitest::CommandResult r = clitest::run(run);
      // The pipe is the control case: the same arguments must succeed here, so that exit code 1
      // with the other two outputs can only come from the output.
      if (o.output == Output::Pipe) {
        EXPECT_EQ(r.exitCode, 0) << c.what << ": " << r.err;
        continue;
      }
      EXPECT_EQ(r.exitCode, 1) << c.what << " to " << o.what;
      EXPECT_NE(r.err.find("output cannot be written"), std::string::npos) << c.what << " to " << o.what << ": " << r.err;
    }
  }
}

TEST(CommandOutput, AReaderThatHasGoneStopsTheReplayWhichFailsAndLeavesNoTemporaryFolder) {
  TempDir dir;
  const fs::path script = dir.path() / "long.txt", temporary = dir.path() / "tmp";
  // The script has to outlast the reader. The output of a short one could fit into the pipe's
  // buffer, and the run would end with 0 before the pipe is closed.
  writeFile(script, repeated("dump\n", 20000));
  fs::create_directories(temporary);
  // With SIGPIPE ignored, a write to the closed pipe fails with an error; left at its default, the
  // signal would kill the process. Both ways must end in the same exit code 1.
  for (const bool ignored : {true, false}) {
    const char* how = ignored ? "SIGPIPE ignored" : "SIGPIPE as it comes";
    CommandRun run;
    run.args = {"replay", script.string()};
    run.set = {"TMPDIR=" + temporary.string()};
    run.ignorePipeSignal = ignored;
    clitest::RunningCommand replay(run);
    ASSERT_TRUE(replay.started());
    ASSERT_NE(replay.lineWith("\"event\"", 60), "") << how;
    replay.closeOutput();  // as `| head -1` does
    EXPECT_EQ(replay.finish(), 1) << how << ": a failed exit, not the end of the script nor the signal";
    EXPECT_TRUE(fs::is_empty(temporary)) << how << ": the temporary data folder is left";
  }
}

// Whether `folder` holds a folder that holds something: the run's data folder with its store.
bool holdsAStore(const fs::path& folder) {
  // With the error code passed in, a folder that cannot be opened gives an empty range, so the
  // answer is false and nothing is thrown.
  std::error_code ec;
  for (const auto& inner : fs::directory_iterator(folder, ec))
    if (fs::is_directory(inner.path()) && !fs::is_empty(inner.path(), ec)) return true;
  return false;
}

TEST(CommandSignals, ReplayAndMonkeyStoppedByASignalLeaveNoTemporaryFolder) {
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    for (const bool monkey : {false, true}) {
      const std::string what = std::string(monkey ? "monkey" : "replay") + " and " + strsignal(sig);
      // A new folder for each run, so that holdsAStore() cannot be satisfied by something an
      // earlier run made.
      TempDir temporary;
      CommandRun run;
      // Neither command may end by itself before the signal: the monkey gets far more events than
      // it can play by then, and the replay waits on an input that stays open.
      run.args = monkey ? std::vector<std::string>{"monkey", "--events", "1000000000"} : std::vector<std::string>{"replay", "-"};
      run.set = {"TMPDIR=" + temporary.path().string()};
      clitest::RunningCommand command(run);
      ASSERT_TRUE(command.started());
      if (!monkey) {
        command.send("dump\n");
        ASSERT_NE(command.lineWith("\"state\"", 60), "") << what;
      }
      // A safety net, not a measurement: the run has made its folder and opened its store.
      for (int i = 0; i < 6000 && !holdsAStore(temporary.path()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      // The wait above gives up after 6000 rounds of 10 ms, about 60 seconds, so the condition is
      // asked once more here.
      ASSERT_TRUE(holdsAStore(temporary.path())) << what;
      command.signal(sig);
      // An ordinary exit would give a code of 0 or more, so the command has to clean up and still
      // die by the signal.
      EXPECT_EQ(command.finish(), -1) << what << ": ended by the signal";
      EXPECT_TRUE(fs::is_empty(temporary.path())) << what << ": the temporary data folder is left";
    }
  }
}

}  // namespace
}  // namespace md
