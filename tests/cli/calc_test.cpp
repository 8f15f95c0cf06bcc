/*
 * Runs the built program's calc command as a child process and checks its exit code, standard
 * output and standard error. The tests hand their arguments to runCalc, which starts the program,
 * waits for it to end and reads back what it wrote. Good input gives exit code 0 and one line of
 * JSON; bad input gives 2, an empty standard output and a message naming what was wrong. The tests
 * share just the constant worked example, and those that change it work on a copy.
 */
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

// The exit code stays -1 when the program could not be started or was ended by a signal, so it
// matches neither the 0 nor the 2 the tests expect.
struct CalcRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The child writes through a copy of this file's descriptor and so moves the same file position;
// without the rewind, reading would start at the end of the output and find nothing.
std::string readAll(std::FILE* f) {
  std::rewind(f);
  std::string text;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  return text;
}

// Runs `matchdial calc ARGS...` with its output captured in temporary files.
CalcRun runCalc(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {MATCHDIAL_BINARY, "calc"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  // These pointers lead into argv's own strings, so argv must stay unchanged until the spawn. The
  // null pointer marks the end of the list.
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);

  // With files instead of pipes the child can write any amount without a reader, so waiting first
  // and reading afterwards cannot stall. Closing a tmpfile also deletes it.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), std::fclose);
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> err(std::tmpfile(), std::fclose);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fileno(out.get()), 1);
  posix_spawn_file_actions_adddup2(&actions, fileno(err.get()), 2);
  pid_t pid = 0;
  CalcRun run;
  const int spawned = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = readAll(out.get());
  run.err = readAll(err.get());
  return run;
}

// Indexes 0 to 3 are name, month, day and year of the first person, 4 to 7 those of the second;
// the rejection cases replace arguments by these indexes.
const std::vector<std::string> kWorkedExample = {"ROSA VEGA", "3", "7", "1990", "TOMAS LUNA", "11", "25", "1988"};

// Comparing the raw text instead of parsed JSON also holds the key order, the spacing and the
// single newline at the end.
TEST(CalcCommand, PrintsTheWorkedExampleAsOneJsonLine) {
  const CalcRun run = runCalc(kWorkedExample);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            R"({"NombreStored1":"ROSA VEGA","NombreStored2":"TOMAS LUNA","soulnumber1":4,"soulnumber2":2,)"
            R"("personalnumber1":3,"personalnumber2":6,"expressionnumber1":7,"expressionnumber2":8,)"
            R"("sexcompnumber1":8,"sexcompnumber2":5,"lifepath1":2,"lifepath2":8,"zodiac1":"Pisces",)"
            R"("zodiac2":"Sagittarius","lovecomp":75,"attractioncomp":90,"lifecomp":60,"lifepathcomp":90,)"
            R"("astrologicalcomp":47,"sexualcomp":false,"promedionumerology":78,"calculoscorefinal":54,)"
            R"("porcientoflecha":54})"
            "\n");
}

TEST(CalcCommand, CleansNamesKeepsUtf8AndPrintsAMissingLifePathAsNull) {
  // The literal is split before the last A because a hex escape takes in every hex digit after it,
  // and A is one. The leading space must not reach the stored name.
  const CalcRun run = runCalc({" I\xC3\x91IGO PE\xC3\x91" "A", "12", "31", "999", "JUAN LUNA", "1", "1",
                           "-9223372036854775808"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto j = nlohmann::json::parse(run.out);
  EXPECT_EQ(j["NombreStored1"], "I\xC3\x91IGO PE\xC3\x91" "A");
  EXPECT_EQ(run.out.find("\\u"), std::string::npos);  // written as UTF-8, not escaped
  EXPECT_TRUE(j["lifepath1"].is_null());
  EXPECT_TRUE(j["lifepath2"].is_null());
  EXPECT_EQ(j["lifepathcomp"], 0);
  EXPECT_TRUE(j["sexualcomp"].is_boolean());
  EXPECT_EQ(j["zodiac1"], "Capricorn");
}

// The app's name field holds what was typed in NFC, so accents typed as combining marks
// count as the precomposed letters do.
TEST(CalcCommand, CountsANameWithCombiningAccentsAsItsComposedForm) {
  std::vector<std::string> composed = {"JOS\xC3\x89 \xC3\x81NGEL", "3", "7", "1990", "IN\xC3\x89S RU\xC3\x8DZ", "11", "25", "1988"};
  std::vector<std::string> combining = composed;
  combining[0] = "JOSE\xCC\x81 A\xCC\x81NGEL";
  combining[4] = "INE\xCC\x81S RUI\xCC\x81Z";
  const CalcRun a = runCalc(composed), b = runCalc(combining);
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(nlohmann::json::parse(b.out)["NombreStored1"], composed[0]);
}

TEST(CalcCommand, RejectsBadInputNamingTheArgument) {
  struct Case {
    std::size_t index;  // which argument of the worked example is replaced
    const char* value;
    const char* named;
  };
  // Each case spoils one argument and leaves seven good ones. The bad names are a lone FF byte, a
  // sequence cut short and an encoded surrogate. The long years lie one past either end of the
  // signed 64-bit range; the lowest value itself is accepted in the test of missing life paths.
  const Case cases[] = {
      {0, "\xFF", "NAME1"},          {4, "ROSA \xC3", "NAME2"},  {4, "\xED\xA0\x80", "NAME2"},
      {1, "13", "MONTH1"},           {1, "0", "MONTH1"},         {1, "x", "MONTH1"},
      {1, "", "MONTH1"},             {5, "1.5", "MONTH2"},       {5, "+3", "MONTH2"},
      {2, "32", "DAY1"},             {2, "0", "DAY1"},           {6, "-1", "DAY2"},
      {3, "+1990", "YEAR1"},         {3, " 1990", "YEAR1"},      {3, "1990 ", "YEAR1"},
      {3, "1e3", "YEAR1"},           {3, "", "YEAR1"},           {3, "-", "YEAR1"},
      {3, "9223372036854775808", "YEAR1"}, {7, "-9223372036854775809", "YEAR2"},
      {7, "abc", "YEAR2"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = kWorkedExample;
    args[c.index] = c.value;
    SCOPED_TRACE(std::string(c.named) + " = \"" + c.value + "\"");
    const CalcRun run = runCalc(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(std::string("matchdial calc: ") + c.named + " "), std::string::npos) << run.err;
    // On an empty text both sides would be the largest size_t and this would pass, so the check
    // before it is what demands a message.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;  // one line
  }
}

TEST(CalcCommand, RejectsAWrongNumberOfArguments) {
  for (std::size_t count : {0u, 7u, 9u}) {
    std::vector<std::string> args = kWorkedExample;
    // Cuts the example to 0 or 7 arguments, or adds a "1" as the ninth.
    args.resize(count, "1");
    const CalcRun run = runCalc(args);
    EXPECT_EQ(run.exitCode, 2) << count;
    EXPECT_EQ(run.out, "") << count;
    EXPECT_NE(run.err.find("8 arguments"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("got " + std::to_string(count)), std::string::npos) << run.err;
  }
}

}  // namespace
