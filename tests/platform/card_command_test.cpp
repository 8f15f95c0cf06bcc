// `matchdial card`: the card the app composes, written for two names and a score.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/sdl/card/card_painter.h"
#include "platform/sdl/sdl_handles.h"
#include "results/share_card.h"
#include "testkit/driver.h"
#include "tests/cli/command_run.h"
#include "tests/reliability/store_files.h"

namespace md::sdl {
namespace {

namespace fs = std::filesystem;

// The command's exit code; its arguments are quoted for the shell by the caller.
int runCard(const std::string& quotedArgs) {
  // The binary's path is put in single quotes here, but quotedArgs goes to the shell as it stands,
  // so a caller must quote any blank or special character itself. Both output streams are thrown
  // away, which leaves the exit code as the result.
  const std::string command = std::string("'") + MATCHDIAL_BINARY + "' card " + quotedArgs + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  // A command that did not exit by itself, for example one ended by a signal, gives -1, which no
  // test here expects, so a crash cannot pass as a refusal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The process id keeps test processes that run at the same time apart. Within one process the same
// name gives the same path, so a test can ask for it again to check or remove the file.
fs::path outFile(const char* name) { return fs::temp_directory_path() / (std::to_string(getpid()) + "-" + name); }

TEST(CardCommand, WritesTheCardTheAppComposesForTheSameNameLines) {
  const fs::path out = outFile("card.png");
  // The leading blank and the double blank sit inside the shell quotes, so they reach the command
  // unchanged and its own splitting of the name is what gets tested.
  ASSERT_EQ(runCard("' Rosa Maria  Vega' 'Tomas' 54 '" + out.string() + "'"), 0);
  SurfacePtr written(IMG_Load(out.c_str()));
  std::error_code ec;
  // The picture is already in memory, so the file can go before the assertion below, and a failed
  // load leaves nothing behind in the shared temporary folder.
  fs::remove(out, ec);
  ASSERT_TRUE(written) << IMG_GetError();

  // The app's way: the stored name loses one leading blank, then breaks at its first blank.
  CardPainter painter;
  DriverOptions options;
  options.painter = &painter;
  Driver driver(std::move(options), nullptr);
  App& app = driver.app();
  app.state.person[0].name = "Rosa Maria  Vega";
  app.state.person[1].name = "Tomas";
  app.state.result.needlePercent = 54;
  ShareCard card(app);
  card.compose();
  // Compares all pixel bytes, so a different line break, font size or needle angle in either path
  // shows up as a difference.
  EXPECT_EQ(pictureOf(written.get()).rgba, card.image().rgba);
}

// Exit code 2 stands for arguments refused up front, and 1 for a card that could not be written,
// as in the last case, whose arguments are well formed.
TEST(CardCommand, RejectsWhatItCannotDraw) {
  std::string out = "'";
  out += outFile("bad.png").string();
  out += '\'';
  const struct {
    const char* what;
    std::string args;
    int code;
  } cases[] = {
      {"too few arguments", "Rosa Tomas 54", 2},
      {"a score above 100", "Rosa Tomas 101 " + out, 2},
      {"a score below 0", "Rosa Tomas -1 " + out, 2},
      {"a score that is no number", "Rosa Tomas 5x " + out, 2},
      {"a name that is not UTF-8", "\"$(printf 'Ros\\377')\" Tomas 54 " + out, 2},
      {"a folder that does not exist", "Rosa Tomas 54 /nonexistent-folder/card.png", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(runCard(c.args), c.code) << c.what;
  // The cases with a bad score or name all point at this path, so one check after the loop covers
  // them.
  EXPECT_FALSE(fs::exists(outFile("bad.png")));
}

// Directory order is unspecified, so the names are sorted to make two listings, or a listing and a
// literal, comparable with ==. Links are listed by their own name and not followed.
std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Unlike runCard, this passes the arguments as a list, without shell quoting, and keeps both
// output streams for the caller to examine.
clitest::CommandResult card(const fs::path& out, long fileSizeLimit = 0) {
  clitest::CommandRun command;
  command.args = {"card", "Rosa", "Tomas", "54", out.string()};
  command.fileSizeLimit = fileSizeLimit;
  return clitest::run(command);
}

TEST(CardCommand, AnOutThatIsNoFileIsRefusedAndLeftAsItWas) {
  reliability::TempDir dir;
  const fs::path empty = dir.path() / "empty.png", full = dir.path() / "full.png", pipe = dir.path() / "pipe.png",
                 target = dir.path() / "target.png", link = dir.path() / "link.png", dangling = dir.path() / "dangling.png";
  fs::create_directory(empty);
  fs::create_directory(full);
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // command starts.
  std::ofstream(full / "keep.txt") << "mine";
  // The pipe has no reader, so a command that simply opened it for writing in blocking mode would
  // hang here.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::ofstream(target) << "mine";
  fs::create_symlink(target, link);
  fs::create_symlink(dir.path() / "nowhere.png", dangling);
  // Taken once all the entries exist and before the first run, so the comparison after the loop
  // shows both additions and removals.
  const std::vector<std::string> before = namesIn(dir.path());

  const struct {
    const char* what;
    fs::path out;
  } cases[] = {{"an empty folder", empty}, {"a folder with a file", full}, {"a named pipe", pipe},
               {"a link to a file", link}, {"a link to nothing", dangling}};
  for (const auto& c : cases) {
    const clitest::CommandResult r = card(c.out);
    EXPECT_EQ(r.exitCode, 2) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.out.string()), std::string::npos) << c.what << ": the line names OUT: " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": one line";
    EXPECT_EQ(r.out, "") << c.what;
  }
  EXPECT_EQ(namesIn(dir.path()), before) << "nothing made, nothing removed";
  EXPECT_TRUE(fs::is_empty(empty));
  EXPECT_EQ(reliability::bytesOf(full / "keep.txt"), "mine");
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
  // The link must still be a link to the same place, and the target's bytes below show that
  // nothing was written through it.
  EXPECT_EQ(fs::read_symlink(link), target);
  EXPECT_EQ(reliability::bytesOf(target), "mine");
  EXPECT_FALSE(fs::exists(dir.path() / "nowhere.png")) << "a dangling link is not followed";
}

TEST(CardCommand, AnExistingFileIsReplacedOnlyWhole) {
  reliability::TempDir dir;
  const fs::path out = dir.path() / "card.png";
  std::ofstream(out) << "the card from before";
  // A disk that fills up part way through the new card (it takes about 100 kB).
  const clitest::CommandResult failed = card(out, 20000);
  EXPECT_EQ(failed.exitCode, 1) << failed.err;
  EXPECT_NE(failed.err.find("cannot"), std::string::npos) << failed.err;
  EXPECT_EQ(reliability::bytesOf(out), "the card from before") << "the old card is kept whole";
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"card.png"}) << "no part of the new card is left";

  const clitest::CommandResult done = card(out);
  EXPECT_EQ(done.exitCode, 0) << done.err;
  SurfacePtr written(IMG_Load(out.c_str()));
  ASSERT_TRUE(written) << IMG_GetError();
  EXPECT_EQ(written->w, 500);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"card.png"});
}

// Of the five planted files just the first one goes: it has the full name pattern, is old and is
// not locked. Each of the others misses one of these conditions or more, and must survive.
TEST(CardCommand, FilesInTheMakingThatKilledRunsLeftAreRemovedAndNoneElse) {
  reliability::TempDir dir;
  const fs::path out = dir.path() / "card.png";
  std::ofstream(out) << "the card from before";
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  // The stream is closed before the time is set back; a later write would make the file look new
  // again.
  auto plant = [&](const std::string& name, bool aged) {
    std::ofstream(dir.path() / name) << "part";
    if (aged) fs::last_write_time(dir.path() / name, old);
  };
  plant(".matchdial-0123456789abcdef.part", true);  // its writer was killed
  plant(".matchdial-fedcba9876543210.part", false);  // just made: its writer may not hold its lock yet
  plant(".matchdial-00000000000000aa.part", true);   // a writer at work holds it
  plant(".matchdial-notours.part", true);
  plant("notes.part", true);
  const int held = ::open((dir.path() / ".matchdial-00000000000000aa.part").c_str(), O_RDONLY);
  // The lock belongs to this open descriptor, so it must stay open until the command has finished.
  // If the open failed, flock fails on -1 and the test stops here.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const clitest::CommandResult r = card(out);
  ::close(held);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{".matchdial-00000000000000aa.part", ".matchdial-fedcba9876543210.part",
                                                           ".matchdial-notours.part", "card.png", "notes.part"}));
}

TEST(CardCommand, AnOutItsUserMayNotWriteIsRefusedAsCpRefusesItAndAReplacedCardKeepsItsMode) {
  reliability::TempDir dir;
  // As root the command runs as another user, for whom the permission bits hold.
  constexpr uid_t kUser = 54321;
  // Root ignores the permission bits, so mode 0444 would refuse nothing unless the command runs as
  // someone else.
  const bool asRoot = geteuid() == 0;
  // With the folder open to all, the user could replace either file by a rename, so the refusal
  // below has to come from the mode of the file itself.
  fs::permissions(dir.path(), fs::perms::all);
  const fs::path locked = dir.path() / "locked.png", kept = dir.path() / "kept.png";
  for (const auto& [file, mode] : {std::pair{locked, 0444}, std::pair{kept, 0640}}) {
    std::ofstream(file) << "the card from before";
    ::chmod(file.c_str(), static_cast<mode_t>(mode));
    if (asRoot) {
      ASSERT_EQ(::chown(file.c_str(), kUser, kUser), 0);
    }
  }
  auto cardAsUser = [&](const fs::path& out) {
    clitest::CommandRun command;
    command.args = {"card", "Rosa", "Tomas", "54", out.string()};
    if (asRoot) command.uid = kUser;
    return clitest::run(command);
  };
  const clitest::CommandResult refused = cardAsUser(locked);
  EXPECT_EQ(refused.exitCode, 2) << refused.err;
  EXPECT_NE(refused.err.find(locked.string()), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("read-only"), std::string::npos) << refused.err;
  EXPECT_EQ(reliability::bytesOf(locked), "the card from before");
  EXPECT_EQ(fs::status(locked).permissions(), fs::perms(0444));

  const clitest::CommandResult replaced = cardAsUser(kept);
  EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
  EXPECT_NE(reliability::bytesOf(kept), "the card from before");
  // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement
  // that took default permissions would be noticed there.
  EXPECT_EQ(fs::status(kept).permissions(), fs::perms(0640)) << "the mode it had";
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"kept.png", "locked.png"}));
}

}  // namespace
}  // namespace md::sdl
