// Where the window keeps its settings when the environment names no home: the password
// database's home, or else memory, said once and with the way out.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/sdl_services.h"
#include "tests/cli/command_run.h"

namespace md {
namespace {

// Takes variables out of this process's environment for the life of the object.
class Unset {
 public:
  // saved_[i] belongs to names_[i]. The value is copied before unsetenv(), after which the pointer
  // from getenv() may no longer hold. A variable that was not set is kept as nullopt, which
  // differs from one set to an empty string.
  explicit Unset(std::vector<std::string> names) : names_(std::move(names)) {
    for (const std::string& n : names_) {
      const char* v = std::getenv(n.c_str());
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(n.c_str());
    }
  }
  // Puts back the variables that had a value, even an empty one, and leaves the others alone.
  ~Unset() {
    for (std::size_t i = 0; i < names_.size(); ++i)
      if (saved_[i]) setenv(names_[i].c_str(), saved_[i]->c_str(), 1);
  }

 private:
  std::vector<std::string> names_;
  std::vector<std::optional<std::string>> saved_;
};

TEST(WindowDataFolder, WithoutHomeThePasswordDatabaseNamesIt) {
  const passwd* user = getpwuid(getuid());
  if (!user || !user->pw_dir || !*user->pw_dir) GTEST_SKIP() << "this user has no home in the password database";
  // Has to live until both expectations are done, as its destructor brings the variables back.
  Unset env({"HOME", "XDG_DATA_HOME"});
  EXPECT_EQ(sdl::homeFolder(), user->pw_dir);
  EXPECT_EQ(sdl::prefPath(), sdl::prefPathUnder(user->pw_dir));
}

TEST(WindowDataFolder, AUserWithNoHomeAtAllIsToldOnceThatSettingsLiveInMemory) {
  constexpr uid_t kNobodyKnown = 54321;
  // Only root may start the child under another user id.
  if (geteuid() != 0) GTEST_SKIP() << "running as a user the password database does not know needs root";
  if (getpwuid(kNobodyKnown)) GTEST_SKIP() << "user " << kNobodyKnown << " exists here";
  clitest::CommandRun command;
  command.args = {"--exit-after-first-frame", "--no-ads"};
  command.unset = {"HOME", "XDG_DATA_HOME", "XDG_PICTURES_DIR"};
  command.uid = kNobodyKnown;
  const clitest::CommandResult r = clitest::run(command);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::size_t said = r.err.find("kept in memory");
  ASSERT_NE(said, std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("kept in memory", said + 1), std::string::npos) << "said once: " << r.err;
  // Cuts out the whole line around the phrase. On the first line rfind() gives npos, and npos + 1
  // wraps to 0: with "kept in memory" at 0 and the break at 14, the start is 0 and the length 14.
  // If no break follows, the length is too large and substr() stops at the end.
  const std::string line = r.err.substr(r.err.rfind('\n', said) + 1, r.err.find('\n', said) - r.err.rfind('\n', said) - 1);
  EXPECT_NE(line.find("--data-dir"), std::string::npos) << "the same line names the way out: " << line;
}

}  // namespace
}  // namespace md
