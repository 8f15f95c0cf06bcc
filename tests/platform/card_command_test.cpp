// `matchdial card`: the card the app composes, written for two names and a score.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/sdl/card_painter.h"
#include "platform/sdl/sdl_handles.h"
#include "results/share_card.h"
#include "testkit/driver.h"

namespace md::sdl {
namespace {

namespace fs = std::filesystem;

// The command's exit code; its arguments are quoted for the shell by the caller.
int runCard(const std::string& quotedArgs) {
  const std::string command = std::string("'") + MATCHDIAL_BINARY + "' card " + quotedArgs + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path outFile(const char* name) { return fs::temp_directory_path() / (std::to_string(getpid()) + "-" + name); }

TEST(CardCommand, WritesTheCardTheAppComposesForTheSameNameLines) {
  const fs::path out = outFile("card.png");
  ASSERT_EQ(runCard("' Rosa Maria  Vega' 'Tomas' 54 '" + out.string() + "'"), 0);
  SurfacePtr written(IMG_Load(out.c_str()));
  std::error_code ec;
  fs::remove(out, ec);
  ASSERT_TRUE(written) << IMG_GetError();

  // The app's way: the stored name loses one leading blank, then breaks at its first blank.
  CardPainter painter;
  DriverOptions options;
  options.painter = &painter;
  Driver driver(std::move(options), nullptr);
  App& app = driver.app();
  app.state.person[0].NombreStored = "Rosa Maria  Vega";
  app.state.person[1].NombreStored = "Tomas";
  app.state.result.porcientoflecha = 54;
  ShareCard card(app);
  card.compose();
  EXPECT_EQ(pictureOf(written.get()).rgba, card.image().rgba);
}

TEST(CardCommand, RejectsWhatItCannotDraw) {
  const std::string out = "'" + outFile("bad.png").string() + "'";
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
  EXPECT_FALSE(fs::exists(outFile("bad.png")));
}

}  // namespace
}  // namespace md::sdl
