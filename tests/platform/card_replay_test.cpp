// The share from the results screen in a replay of the worked example: the message of the
// copy tapped, and the card written as a PNG of the base picture's size.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/sdl/sdl_handles.h"
#include "tests/cli/command_run.h"
#include "tests/reliability/store_files.h"

namespace md::sdl {
namespace {

namespace fs = std::filesystem;

// Rosa Vega (7 March 1990) and Tomas Luna (25 November 1988), calculated, then held on
// the results screen.
constexpr const char* kToResults = R"(tick 90
tap @name1
type ROSA VEGA
key enter
turn @meses_mc -60
turn @dias_mc -69.68
drag @yeartarget 0 600 10
tap @boton2
tap @name2
type TOMAS LUNA
key enter
turn @meses_mc2 60
turn @dias_mc2 81.29
drag @year_cover2.yeartarget 0 720 12
tap @boton3
tick 200
)";

// Runs the real binary on the worked example with two taps on `button` added, and returns the
// share events in the order printed. The directory name carries the process id and the language,
// so test processes running side by side, and the two cases of one test, keep apart. It is left in
// place because the caller still reads the cards from it.
std::vector<nlohmann::json> shareEvents(const std::string& lang, const std::string& button) {
  const fs::path dir = fs::temp_directory_path() / ("matchdial-card-replay-" + std::to_string(getpid()) + "-" + lang);
  fs::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the script is whole on disk
  // before the command starts.
  std::ofstream(dir / "script.txt") << kToResults << "tap @" << button << "\ntap @" << button << "\n";
  const std::string command = std::string("'") + MATCHDIAL_BINARY + "' replay '" + (dir / "script.txt").string() +
                              "' --lang " + lang + " --shots '" + dir.string() + "' >'" + (dir / "out.jsonl").string() +
                              "' 2>&1";
  const int status = std::system(command.c_str());
  // std::system gives a wait status, not an exit code, so a normal exit is checked before the code
  // is read out. ASSERT would not compile here, as it needs a function returning void.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  std::vector<nlohmann::json> shares;
  std::ifstream in(dir / "out.jsonl");
  for (std::string line; std::getline(in, line);) {
    // stderr goes to the same file, so lines that are not JSON may turn up. With exceptions off
    // they parse to a discarded value, which is not an object and is passed over.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.value("event", "") == "share") shares.push_back(j);
  }
  return shares;
}

TEST(CardReplay, EachCopySharesItsMessageAndOneCardOfTheBaseSize) {
  const struct {
    const char *lang, *button, *message;
  } cases[] = {
      {"en", "botonshare", "Love compatibility between Rosa & Tomas. Get your own Matchdial here: "},
      {"es", "botonshare2", "Compatibilidad amorosa entre Rosa y Tomas. Consigue tu propio Matchdial aquí: "},
  };
  for (const auto& c : cases) {
    const std::vector<nlohmann::json> shares = shareEvents(c.lang, c.button);
    ASSERT_EQ(shares.size(), 2u) << c.lang;
    std::string pixels[2];
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(shares[i]["message"], c.message);
      EXPECT_EQ(shares[i]["link"], "https://matchdial.app/get");
      const std::string file = shares[i]["image"];
      SurfacePtr png(IMG_Load(file.c_str()));
      ASSERT_TRUE(png) << file << ": " << IMG_GetError();
      EXPECT_EQ(png->w, 500);
      EXPECT_EQ(png->h, 520);
      // The files' bytes are compared, so a difference in the encoding fails as well as one in the
      // pixels.
      std::ifstream in(file, std::ios::binary);
      std::ostringstream all;
      all << in.rdbuf();
      pixels[i] = all.str();
    }
    EXPECT_EQ(pixels[0], pixels[1]) << "two shares from one screen send the same card";
    std::error_code ec;
    // The shots went into the directory shareEvents made, so the card's parent takes the script
    // and the output with it. With an error code, a failed removal does not throw.
    fs::remove_all(fs::path(std::string(shares[0]["image"])).parent_path(), ec);
  }
}

TEST(CardReplay, ACardThatCannotBeWrittenWholeIsAFailedShare) {
  reliability::TempDir dir;
  const fs::path shots = dir.path() / "shots";
  clitest::CommandRun command;
  command.args = {"replay", "-", "--shots", shots.string(), "--data-dir", (dir.path() / "data").string()};
  command.input = std::string(kToResults) + "tap @botonshare\n";
  // A disk that fills up part way through the card (it takes about 100 kB).
  command.fileSizeLimit = 20000;
  const clitest::CommandResult r = clitest::run(command);
  EXPECT_EQ(r.exitCode, 0) << "a failed share is the app's business, not a bad script: " << r.err;
  std::vector<nlohmann::json> shares, logs;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.value("event", "") == "share") shares.push_back(j);
    if (j.is_object() && j.value("event", "") == "log") logs.push_back(j);
  }
  ASSERT_EQ(shares.size(), 1u) << r.out;
  EXPECT_EQ(shares[0]["image"], "");
  // A share without an error field gives an empty string here, so the check fails instead of
  // throwing.
  EXPECT_NE(shares[0].value("error", "").find("cannot write"), std::string::npos) << shares[0];
  ASSERT_EQ(logs.size(), 1u) << r.out;
  // rfind from position 0 can match at the start alone, so this asks for a prefix.
  EXPECT_EQ(logs[0]["line"].get<std::string>().rfind("failed::", 0), 0u) << logs[0];
  // is_empty throws on a path that does not exist, so the exists test has to come first.
  EXPECT_TRUE(!fs::exists(shots) || fs::is_empty(shots)) << "no empty or partial card is left";
}

}  // namespace
}  // namespace md::sdl
