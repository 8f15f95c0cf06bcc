// `matchdial replay` as a tool drives it: line by line through a pipe, refusing what would
// hang it, and never echoing odd bytes to the terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/cli/command_run.h"
#include "tests/reliability/store_files.h"

namespace md {
namespace {

namespace fs = std::filesystem;

// Feeds scripts to `replay` and reads its answers on standard output and its refusals on standard
// error. The helper puts the command word in front of the arguments, and its default "-" makes the
// command read the script from standard input. The first test talks to a running process to see
// answers arrive while the input is open; the others let a run finish and look at the result. A
// refused script, argument or tag is expected to give exit code 2 and a message that names the
// cause.
clitest::CommandResult replay(const std::string& script, std::vector<std::string> args = {"-"}) {
  args.insert(args.begin(), "replay");
  return clitest::run(args, script);
}

TEST(ReplayCommand, RunsEachLineAsItIsReadAndAnswersAtOnce) {
  clitest::CommandRun command;
  command.args = {"replay", "-"};
  clitest::RunningCommand running(command);
  ASSERT_TRUE(running.started());
  // The input stays open: each answer must come while the replay waits for more.
  running.send("tick 1\ndump\n");
  const std::string first = running.lineWith("\"cmd\":\"dump\"", 60);
  ASSERT_NE(first, "") << "no answer before the input ended";
  EXPECT_NE(first.find("\"tick\":1,"), std::string::npos) << first;
  running.send("tick 2\ndump\n");
  const std::string second = running.lineWith("\"cmd\":\"dump\"", 60);
  // The ticks add up, 1 and then 2 more make 3, which shows that one and the same visit goes on
  // between the two sends.
  EXPECT_NE(second.find("\"tick\":3,"), std::string::npos) << second;
  EXPECT_EQ(running.finish(), 0);
}

TEST(ReplayCommand, RefusesWhatPassesALimitNamingTheLineAndTheLimit) {
  const std::string help = clitest::run({"--help"}).out;
  // Each row pairs a line with the limit its message must name. The 26-digit tick count does not
  // fit a 64-bit integer and must still be refused by the limit. The turn of -3600.5 shows that
  // the limit holds for the size of a number whatever its sign. The last row is 1048576 letters
  // after "type ", a line of 1048581 bytes.
  const struct {
    std::string line;
    const char* limit;
  } cases[] = {
      {"tick 1000001", "1000000"},
      {"tick 999999999999", "1000000"},
      {"tick 99999999999999999999999999", "1000000"},
      {"turn @meses_mc 10 999999999999", "10000"},
      {"turn @meses_mc 30 10001", "10000"},
      {"turn @meses_mc 1e15", "3600"},
      {"turn @meses_mc -3600.5", "3600"},
      {"drag @yeartarget 0 60 10001", "10000"},
      {"type " + std::string(1 << 20, 'A'), "1048576"},
  };
  for (const auto& c : cases) {
    const clitest::CommandResult r = replay("tick 80\n" + c.line + "\ndump\n");
    // Cut to 40 characters, so that a failure of the longest case does not print a million
    // letters.
    const std::string what = c.line.substr(0, 40);
    EXPECT_EQ(r.exitCode, 2) << what;
    // rfind() from position 0 can only match at the very start, so a result of 0 means that the
    // message begins with this text.
    EXPECT_EQ(r.err.rfind("matchdial replay: line 2: ", 0), 0u) << what << ": " << r.err;
    EXPECT_NE(r.err.find(c.limit), std::string::npos) << what << ": " << r.err;
    EXPECT_EQ(r.out.find("\"cmd\":\"dump\""), std::string::npos) << what << ": nothing after the refused line runs";
    EXPECT_NE(help.find(c.limit), std::string::npos) << "the usage text states the limit " << c.limit;
  }
  // The limits themselves are allowed.
  const clitest::CommandResult r = replay("tick 80\nturn @meses_mc 3600 10000\nturn @meses_mc -3600\ndump\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(ReplayCommand, AFolderIsNoScript) {
  reliability::TempDir dir;
  const clitest::CommandResult r = replay("", {dir.path().string()});
  // On Linux a folder can be opened for reading and only the read fails, so without a check of its
  // own it could pass for an empty script.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(dir.path().string()), std::string::npos) << r.err;
}

TEST(ReplayCommand, AnUnknownCommandIsQuotedNotEchoed) {
  // An escape sequence that would clear the screen, a bell, a NUL and a broken byte.
  const std::string nasty = std::string("\x1b[2J\x07zap\0\xff", 9);
  const clitest::CommandResult inScript = replay("tick 1\n" + nasty + "\n");
  // No NUL here: a program's arguments are C strings, which end at the first one.
  const clitest::CommandResult asCommand = clitest::run({"\x1b[2J\x07zap\xff"});
  for (const auto& [where, r] : {std::pair{"a script line", inScript}, std::pair{"the command word", asCommand}}) {
    EXPECT_EQ(r.exitCode, 2) << where;
    // The text looked for stops after "zap" without a closing quote, because what follows differs
    // between the two cases.
    EXPECT_NE(r.err.find("unknown command \"\\u001b[2J\\u0007zap"), std::string::npos) << where << ": " << r.err;
    for (char raw : {'\x1b', '\x07', '\0', '\xff'})
      EXPECT_EQ(r.err.find(raw), std::string::npos) << where << ": byte " << static_cast<int>(raw) << " reached the terminal";
  }
}

TEST(ReplayCommand, ALanguageTagCountsByItsLanguagePartAndWhatIsNoTagIsRefused) {
  // Upper or lower case, "-" or "_", and an ending such as ".UTF-8" make no difference. A
  // well-formed tag of some other language, like "fr", is accepted and simply is not Spanish.
  const struct {
    const char* tag;
    bool spanish;
  } spoken[] = {{"es", true},  {"es-MX", true}, {"es_ES", true},  {"ES", true},
                {"es_ES.UTF-8", true}, {"en", false}, {"en-GB", false}, {"fr", false}};
  for (const auto& c : spoken) {
    const clitest::CommandResult r = replay("tick 80\ndump\n", {"-", "--lang", c.tag});
    EXPECT_EQ(r.exitCode, 0) << c.tag << ": " << r.err;
    EXPECT_NE(r.out.find(c.spanish ? "\"spanish\":true" : "\"spanish\":false"), std::string::npos) << c.tag;
  }
  // In turn: one letter, a digit, an empty part after the hyphen, a space, no language in front, a
  // part of nine characters, a letter outside ASCII, and bytes that are not UTF-8.
  for (const char* tag : {"e", "1", "es-", "es MX", "-es", "es-ABCDEFGHI", "espa\xC3\xB1ol", "\xff\xfe"}) {
    const clitest::CommandResult r = replay("dump\n", {"-", "--lang", tag});
    EXPECT_EQ(r.exitCode, 2) << tag;
    EXPECT_NE(r.err.find("--lang"), std::string::npos) << tag << ": " << r.err;
    // The dump would have printed a line, so an empty output shows that the tag is checked before
    // the script runs.
    EXPECT_EQ(r.out, "") << tag;
  }
  // The window takes the same option. Leaving after the first frame keeps the test from hanging
  // should the tag be accepted.
  const clitest::CommandResult window = clitest::run({"--lang", "e", "--no-ads", "--exit-after-first-frame"});
  EXPECT_EQ(window.exitCode, 2) << window.err;
  EXPECT_NE(window.err.find("--lang"), std::string::npos) << window.err;
}

}  // namespace
}  // namespace md
