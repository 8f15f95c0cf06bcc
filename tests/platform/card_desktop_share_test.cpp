// The desktop share sheet: where it saves, what it writes, and that a failure is reported
// as one.
#include "platform/desktop/desktop_share.h"
#include "platform/desktop/user_dirs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>
#include <fstream>
#include <regex>
#include <sstream>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "app/temporary_folder.h"
#include "platform/sdl/sdl_handles.h"

namespace md::sdl {
namespace {

namespace fs = std::filesystem;

using TempDir = TemporaryFolder;

// A patterned picture: each fourth byte is an alpha of 255, and the others are i * 7 cut to eight
// bits, so byte 37 holds 259 - 256 = 3. The varied bytes give the PNG some real content, and width
// and height tell two cards apart.
Picture card(int w = 40, int h = 30) {
  Picture p{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
  for (std::size_t i = 0; i < p.rgba.size(); ++i) p.rgba[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : i * 7);
  return p;
}

// A folder that is missing or cannot be opened gives an empty list and no exception, because the
// error code takes the failure. The failure cases below depend on this, since some of their
// folders never come to exist.
std::vector<fs::path> filesIn(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// A file that cannot be opened reads as an empty string, so comparing with the expected text fails
// in that case too.
std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Collects what a sheet reports. The callback holds a pointer to this object, so it must neither
// move nor go away while the sheet may still report. The tests look at the list as soon as share
// returns, so the outcome has to arrive within that call.
struct Outcomes {
  std::vector<ShareOutcome> seen;
  void attach(ShareSheet& s) {
    s.onOutcome([this](const ShareOutcome& o) { seen.push_back(o); });
  }
};

// A clock that stands still puts all shares of a test in the same second, which forces the sheet
// to find another name for the second one.
constexpr std::time_t kSomeTime = 1704164645;  // early January 2024

// A folder named by the desktop settles the matter even when it is missing: the third case has a
// Pictures folder at home, yet the data folder is expected. Home is looked at when the desktop
// names nothing.
TEST(CardShareFolder, PicturesFolderWhenThereIsOneElseTheDataFolder) {
  TempDir t;
  const fs::path xdg = t.path() / "xdg", home = t.path() / "home", data = t.path() / "data";
  fs::create_directories(xdg);
  fs::create_directories(home / "Pictures");
  const fs::path homeless = t.path() / "nohome";
  const struct {
    const char* what;
    std::string xdg, home;
    fs::path expected;
  } cases[] = {
      {"the pictures folder the desktop names", xdg.string(), home.string(), xdg / "Matchdial"},
      {"no desktop setting: Pictures at home", "", home.string(), home / "Pictures" / "Matchdial"},
      {"a named folder that is missing", (t.path() / "gone").string(), home.string(), data},
      {"no Pictures at home", "", homeless.string(), data},
      {"no home at all", "", "", data},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shareFolder(c.xdg.c_str(), c.home.c_str(), data), c.expected) << c.what;
  // Null pointers, which is what getenv gives for unset variables, count the same as empty
  // strings.
  EXPECT_EQ(shareFolder(nullptr, nullptr, data), data);
  EXPECT_EQ(shareFolder(nullptr, nullptr, fs::path()), fs::path()) << "no folder that lasts";
}

TEST(CardDesktopShare, SavesTheCardAndTheMessageWithTheLinkUnderTimeNames) {
  TempDir t;
  // Neither this folder nor its parent exists yet, so the first share has to make both.
  const fs::path folder = t.path() / "Pictures" / "Matchdial";
  DesktopShareSheet sheet(folder, [] { return kSomeTime; });
  Outcomes outcomes;
  outcomes.attach(sheet);
  // A typed name that looks like a path never reaches a file name.
  const std::string message = "Love compatibility between ../../Rosa & Tomas. Get your own Matchdial here: ";
  sheet.share(message, card(), "https://example.test/get");
  // The other size makes it possible to check below that each name holds its own picture, and that
  // the second share did not write over the first.
  sheet.share(message, card(20, 10), "https://example.test/get");

  ASSERT_EQ(outcomes.seen.size(), 2u);
  for (const ShareOutcome& o : outcomes.seen) {
    EXPECT_EQ(o.type, ShareOutcomeType::Completed) << o.error;
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.activity, "save to " + folder.string());
  }
  const std::vector<fs::path> files = filesIn(folder);
  ASSERT_EQ(files.size(), 4u);
  // The digits depend on the local time zone, so just their shape is checked, with the "-2" of the
  // second share left optional.
  const std::regex name(R"(matchdial-\d{8}-\d{6}(-2)?\.(png|txt))");
  for (const fs::path& f : files) EXPECT_TRUE(std::regex_match(f.filename().string(), name)) << f;
  // The second share in the same second gets "-2" after the time.
  std::string first = files[0].stem().string();
  // The name without "-2" is the shortest stem, 25 characters against 27. It cannot simply be
  // taken from files[0], because '-' sorts before '.', which puts the "-2" files first.
  for (const fs::path& f : files) first = std::min(first, f.stem().string(), [](auto& a, auto& b) { return a.size() < b.size(); });
  const fs::path card1 = folder / (first + ".png"), card2 = folder / (first + "-2.png");
  EXPECT_EQ(contents(folder / (first + ".txt")), message + "https://example.test/get\n");
  EXPECT_EQ(contents(folder / (first + "-2.txt")), message + "https://example.test/get\n");

  for (const auto& [file, w, h] : {std::tuple{card1, 40, 30}, std::tuple{card2, 20, 10}}) {
    SurfacePtr png(IMG_Load(file.c_str()));
    ASSERT_TRUE(png) << IMG_GetError();
    EXPECT_EQ(png->w, w);
    EXPECT_EQ(png->h, h);
  }
}

TEST(CardDesktopShare, AFolderThatCannotBeWrittenIsReportedAsFailed) {
  TempDir t;
  const fs::path blocker = t.path() / "a-file";
  // A regular file in place of the parent folder makes creating the folder fail for the superuser
  // as well, unlike the read-only case.
  std::ofstream(blocker) << "not a folder";
  const fs::path readOnly = t.path() / "read-only";
  fs::create_directories(readOnly);
  chmod(readOnly.c_str(), 0555);
  // The superuser writes into read-only folders anyway; that case then says nothing.
  const bool readOnlyHolds = access(readOnly.c_str(), W_OK) != 0;

  const struct {
    const char* what;
    fs::path folder;
    Picture image;
    const char* reason;
  } cases[] = {
      {"a file where the folder should be", blocker / "Matchdial", card(), "cannot make the folder"},
      {"a read-only folder", readOnly, card(), "cannot create"},
      {"no card", t.path() / "fine", Picture{}, "no card"},
      {"no folder that lasts (settings kept in memory)", fs::path(), card(), "no folder that lasts"},
  };
  for (const auto& c : cases) {
    if (c.folder == readOnly && !readOnlyHolds) continue;
    DesktopShareSheet sheet(c.folder, [] { return kSomeTime; });
    Outcomes outcomes;
    outcomes.attach(sheet);
    sheet.share("message ", c.image, "link");
    // Exactly one outcome is expected for a share; none at all would leave the caller waiting, and
    // two would report it twice.
    ASSERT_EQ(outcomes.seen.size(), 1u) << c.what;
    EXPECT_EQ(outcomes.seen[0].type, ShareOutcomeType::Failed) << c.what;
    EXPECT_NE(outcomes.seen[0].error.find(c.reason), std::string::npos) << c.what << ": " << outcomes.seen[0].error;
    EXPECT_TRUE(filesIn(c.folder).empty()) << c.what << ": nothing half-saved is left";
  }
}

TEST(CardDesktopShare, AFullDiskIsAFailureAndAnExistingFileIsNeverReplaced) {
  TempDir t;
  const fs::path existing = t.path() / "matchdial-card.png";
  std::ofstream(existing) << "kept";
  std::string error;
  // A name in use has its own result, Taken, and the error text is filled in as well. The old
  // content is compared next, since opening the file for writing could have emptied it.
  EXPECT_EQ(writeNewFile(existing, "new bytes", error), Created::Taken);
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  EXPECT_EQ(contents(existing), "kept");

  // On Linux this device accepts an open but fails each write with ENOSPC, which stands in for a
  // full disk without filling one.
  std::FILE* full = std::fopen("/dev/full", "wb");
  if (!full) GTEST_SKIP() << "no /dev/full here";
  // Drops the message left by the refused file above, so the text checked below can come from this
  // write alone.
  error.clear();
  // More than the stream's buffer, so the failure shows when writing as well as when flushing.
  EXPECT_FALSE(writeAndClose(full, std::string(1 << 16, 'x'), "card.png", error));
  EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
}

TEST(CardShareFolder, TheDesktopsOwnPicturesFolderIsReadFromUserDirsAsData) {
  const fs::path home = "/home/rosa";
  // The empty result that stands for no usable folder. The cases show the narrow syntax that is
  // accepted: a double-quoted value that is absolute or begins with $HOME/, with nothing but
  // blanks after it. Anything else is turned down, not repaired.
  const std::string off;
  const struct {
    const char* what;
    std::string text;
    fs::path expected;
  } cases[] = {
      {"a Spanish desktop", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Escritorio\"\nXDG_PICTURES_DIR=\"$HOME/Im\xC3\xA1genes\"\n",
       home / "Im\xC3\xA1genes"},
      {"an absolute folder", "XDG_PICTURES_DIR=\"/srv/pictures\"\n", "/srv/pictures"},
      {"blanks around, escapes inside", "  XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\" \\$1\"  \n", home / "My \"Pics\" $1"},
      {"the last line for the key", "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", home / "B"},
      {"the home itself: the folder is off", "XDG_PICTURES_DIR=\"$HOME/\"\n", off},
      {"a command in place of a folder", "XDG_PICTURES_DIR=\"$(touch /tmp/matchdial-ran)\"\n", off},
      {"another variable", "XDG_PICTURES_DIR=\"$HOMEX/a\"\n", off},
      {"a relative folder", "XDG_PICTURES_DIR=\"Pictures\"\n", off},
      {"no quotes", "XDG_PICTURES_DIR=$HOME/Pictures\n", off},
      {"an open quote", "XDG_PICTURES_DIR=\"$HOME/Pictures\n", off},
      {"text after the quotes", "XDG_PICTURES_DIR=\"$HOME/Pictures\"; rm -rf ~\n", off},
      {"a commented line", "# XDG_PICTURES_DIR=\"$HOME/Old\"\n", off},
      {"another key only", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", off},
  };
  for (const auto& c : cases) {
    std::istringstream text(c.text);
    EXPECT_EQ(userDirIn(text, "XDG_PICTURES_DIR", home), c.expected) << c.what;
  }
  // This file would appear if the $(touch ...) value in the cases had been handed to a shell.
  EXPECT_FALSE(fs::exists("/tmp/matchdial-ran")) << "nothing in the file is run";
}

TEST(CardShareFolder, ALocalisedPicturesFolderIsWhereTheCardGoes) {
  TempDir t;
  const fs::path home = t.path() / "home", config = t.path() / "config";
  fs::create_directories(home / "Im\xC3\xA1genes");
  fs::create_directories(home / ".config");
  fs::create_directories(config);
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Im\xC3\xA1genes\"\n";
  const fs::path data = t.path() / "data";
  const std::string h = home.string();
  // Chains the two steps: the folder read from the file under .config becomes the first argument
  // of shareFolder, which accepts it because the accented folder was created above.
  EXPECT_EQ(shareFolder(desktopPicturesFolder(nullptr, nullptr, h).c_str(), h.c_str(), data), home / "Im\xC3\xA1genes" / "Matchdial");
  EXPECT_EQ(desktopPicturesFolder("/set/by/env", nullptr, h), "/set/by/env") << "the environment comes first";
  // Written after the checks above. From here both settings files exist, so the next line shows
  // that the one in the given config folder wins over the one under home.
  std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"/elsewhere\"\n";
  EXPECT_EQ(desktopPicturesFolder(nullptr, config.c_str(), h), "/elsewhere") << "XDG_CONFIG_HOME holds the file";
  EXPECT_EQ(desktopPicturesFolder(nullptr, nullptr, (t.path() / "nobody").string()), fs::path()) << "no file";
}

// Both sheets see the same second and the same folder, so they compete for each name. Looking for
// a free name and then creating it in a separate step would let one overwrite the other; the file
// count at the end would show the loss.
TEST(CardDesktopShare, TwoInstancesSharingInTheSameSecondEachFindAFreeName) {
  TempDir t;
  constexpr int kShares = 100;
  // Both threads report here, so the counter is atomic and the string, which is not, has a lock.
  // After the joins the string can be read without it.
  std::atomic<int> failed{0};
  std::string firstError;
  std::mutex errorLock;
  auto instance = [&] {
    DesktopShareSheet sheet(t.path(), [] { return kSomeTime; });
    sheet.onOutcome([&](const ShareOutcome& o) {
      if (o.type == ShareOutcomeType::Completed) return;
      ++failed;
      std::lock_guard<std::mutex> hold(errorLock);
      if (firstError.empty()) firstError = o.error;
    });
    for (int i = 0; i < kShares; ++i) sheet.share("message", card(8, 8), "");
  };
  std::thread a(instance), b(instance);
  a.join();
  b.join();
  EXPECT_EQ(failed.load(), 0) << firstError;
  // Two instances with 100 shares of two files each make 400 files; a name used twice would lower
  // the count.
  EXPECT_EQ(filesIn(t.path()).size(), static_cast<std::size_t>(4 * kShares)) << "a card and a note for each share";
}

TEST(CardDesktopShare, AShareKilledMidWriteNeverLeavesAPartialCardUnderItsName) {
  TempDir t;
  // A fixed seed, so a given standard library draws the same delays in each run.
  std::mt19937 pick(7);
  // All rounds use one folder, so later children also meet the files and leftovers of earlier
  // ones.
  for (int kill = 0; kill < 30; ++kill) {
    // The child says when its first share is whole, so the kill lands in a later write however
    // loaded the machine is, and the check below cannot go blind.
    int done[2];
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    if (child == 0) {
      ::close(done[0]);
      DesktopShareSheet sheet(t.path(), [] { return std::time(nullptr); });
      // The child never leaves this loop, so it cannot fall through into the rest of the test; the
      // kill is what ends it.
      for (;;) {
        sheet.share("message", card(400, 300), "");
        // Sends one byte after the first share, then closes the pipe and sets the descriptor to
        // -1, so later rounds skip this step.
        if (done[1] >= 0 && ::write(done[1], "x", 1) == 1) {
          ::close(done[1]);
          done[1] = -1;
        }
      }
    }
    ::close(done[1]);
    char byte = 0;
    // The parent has closed its own writing end, so if the child dies early the read returns 0 and
    // the test fails at once, where it would otherwise block for good.
    ASSERT_EQ(::read(done[0], &byte, 1), 1) << "the child never finished a share";
    ::close(done[0]);
    // Waits between 0 and 20 ms, so that the kills fall at different points of the child's writes.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(pick)));
    ::kill(child, SIGKILL);
    // Waiting for the child makes sure it has stopped writing before the next round starts or the
    // folder is examined.
    waitpid(child, nullptr, 0);
  }
  int cards = 0;
  for (const fs::path& f : filesIn(t.path())) {
    const std::string name = f.filename().string();
    if (name.rfind(".matchdial-", 0) == 0) continue;  // in the making when killed: hidden, never the card
    if (f.extension() == ".png") {
      ++cards;
      SurfacePtr png(IMG_Load(f.c_str()));
      EXPECT_TRUE(png) << name << " is not a whole card: " << fs::file_size(f) << " bytes";
    } else {
      EXPECT_EQ(contents(f), "message\n") << name;
    }
  }
  // Each of the 30 children signalled after a complete share, so fewer cards would mean that a
  // finished one was lost or overwritten.
  EXPECT_GE(cards, 30) << "each child finished at least one share";
}

}  // namespace
}  // namespace md::sdl
