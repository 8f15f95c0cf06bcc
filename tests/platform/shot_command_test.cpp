/*
 * Runs the built program's replay command as a separate process and judges it by its exit code and
 * the pictures it leaves. Scripts come from the source tree, a temporary folder or standard input,
 * and finished PNGs are loaded back through SDL to check size and content. A plain spawn that
 * drops all output serves the simpler tests; the write failure test uses the command runner,
 * because it needs input, captured output and a file size limit.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/temporary_folder.h"
#include "platform/sdl/sdl_handles.h"
#include "tests/cli/command_run.h"
#include "tests/platform/sdl_test_session.h"

extern char** environ;

namespace md::sdl {
namespace {

namespace fs = std::filesystem;

using TempDir = TemporaryFolder;

// Runs `matchdial replay SCRIPT ARGS...` and returns its exit code; output is dropped.
int replay(const fs::path& script, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {MATCHDIAL_BINARY, "replay", script.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  // These pointers lead into the strings of argv, so argv must not change until the process is
  // started. The null added after them ends the list.
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  int rc = posix_spawn(&pid, argv[0].c_str(), &files, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  // -1 stands for a failed start as well as an end by signal, and it equals no exit code a test
  // expects.
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path writeScript(const fs::path& dir, const std::string& text) {
  fs::path p = dir / "script.txt";
  // The temporary stream closes at the end of this statement, so the text is written out before
  // replay reads it.
  std::ofstream(p) << text;
  return p;
}

class ShotCommand : public testkit::SdlTest {
 protected:
  // Loads a PNG and says whether it is a full, drawn stage.
  void expectDrawnStage(const fs::path& png) {
    SurfacePtr s(IMG_Load(png.string().c_str()));
    ASSERT_TRUE(s) << png << ": " << IMG_GetError();
    EXPECT_EQ(s->w, 960) << png;
    EXPECT_EQ(s->h, 1704) << png;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    // More than 817,920 of the 1,635,840 pixels must differ from the first. A failed conversion
    // gives a null surface, which counts as zero and fails as well.
    EXPECT_GT(testkit::PixelCensus(argb.get()).differentFromFirst, 960L * 1704 / 2) << png << " is blank";
  }
  TempDir dir;
};

TEST_F(ShotCommand, TheTourWritesEveryShotInBothLanguages) {
  const fs::path tour = fs::path(MATCHDIAL_SOURCE_DIR) / "tests/replay/tour.txt";
  std::ifstream in(tour);
  ASSERT_TRUE(in) << tour;
  std::vector<std::string> shots;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string cmd, file;
    if (words >> cmd >> file && cmd == "shot") shots.push_back(file);
  }
  // Keeps the loops below from passing on an empty list of shots.
  ASSERT_GE(shots.size(), 2u);
  for (const char* lang : {"en", "es"}) {
    fs::path out = dir.path() / lang;
    ASSERT_EQ(replay(tour, {"--lang", lang, "--shots", out.string(), "--no-ads"}), 0) << lang;
    for (const std::string& f : shots) expectDrawnStage(out / f);
  }
}

TEST_F(ShotCommand, AShotNameMayNotLeaveTheShotsFolder) {
  for (const char* bad : {"../escape.png", "sub/inner.png", ".."}) {
    fs::path script = writeScript(dir.path(), std::string("shot ") + bad + "\n");
    // Exit code 2 is the refusal of the script, distinct from the 1 of a failed write.
    EXPECT_EQ(replay(script, {"--shots", (dir.path() / "shots").string()}), 2) << bad;
  }
  EXPECT_FALSE(fs::exists(dir.path() / "escape.png"));
}

TEST_F(ShotCommand, ShotNeedsAShotsFolder) {
  fs::path script = writeScript(dir.path(), "shot a.png\n");
  EXPECT_EQ(replay(script, {}), 2);
}

TEST_F(ShotCommand, AShotThatCannotBeWrittenWholeFailsTheReplay) {
  const fs::path shots = dir.path() / "shots";
  clitest::CommandRun command;
  command.args = {"replay", "-", "--shots", shots.string(), "--data-dir", (dir.path() / "data").string()};
  command.input = "tick 1\nshot first.png\ndump\n";
  // A disk that fills up part way through the picture (a drawn stage takes far more).
  command.fileSizeLimit = 20000;
  const clitest::CommandResult r = clitest::run(command);
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("line 2: cannot write"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("\"cmd\":\"dump\""), std::string::npos) << "the replay stops at the failed shot";
  EXPECT_FALSE(fs::exists(shots / "first.png")) << "no empty or partial picture is left";
  EXPECT_TRUE(fs::is_empty(shots)) << "nor a part of one";
}

}  // namespace
}  // namespace md::sdl
