/*
 * Runs the built binary's monkey subcommand through the shell and judges it as a caller would, by
 * exit code, standard output and standard error. Each test owns a temporary folder; the helper
 * captures both streams in files there and reads them back once the process has ended, so the
 * checks work on complete texts.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/reliability/store_files.h"

namespace md {
namespace {

struct Ran {
  int exitCode;
  std::string out, err;
};

Ran monkey(const std::string& args, const reliability::TempDir& dir) {
  std::filesystem::path out = dir.path() / "out.txt", err = dir.path() / "err.txt";
  std::string cmd = std::string(MATCHDIAL_BINARY) + " monkey " + args + " >" + out.string() + " 2>" + err.string();
  int status = std::system(cmd.c_str());
  // std::system gives a wait status, not an exit code, so it must be unpacked before a comparison
  // with 2; -1 marks a run that did not exit normally.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, reliability::bytesOf(out), reliability::bytesOf(err)};
}

TEST(MonkeyCommand, RunsOnTheGivenFolderAndPrintsOneSummaryLine) {
  reliability::TempDir dir;
  std::filesystem::path data = dir.path() / "data";
  Ran r = monkey("--events 300 --seed 7 --data-dir " + data.string(), dir);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.rfind("monkey: seed 7: 300 events, ", 0), 0u) << r.out;
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line";
  EXPECT_NE(r.out.find("no invariant broke"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(data / "matchdial.sqlite")) << "the real store on that folder";
}

TEST(MonkeyCommand, RefusesBadArgumentsWithExitCodeTwo) {
  reliability::TempDir dir;
  for (const char* args : {"--events", "--events -5", "--events many", "--seed 1x", "--data-dir", "--fast"}) {
    Ran r = monkey(args, dir);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_EQ(r.err.rfind("matchdial monkey: ", 0), 0u) << args << ": " << r.err;
    EXPECT_EQ(r.out, "") << args;
  }
}

}  // namespace
}  // namespace md
