// The desktop share sheet on screen: what it says after a share, how it closes, how it opens
// the folder (one argument, no shell), and that it is drawn over the app with the card.
#include "platform/desktop/share_panel.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/desktop/desktop_share.h"
#include "platform/desktop/share_panel_painter.h"
#include "tests/platform/sdl_test_session.h"
#include "tests/reliability/store_files.h"

namespace md::sdl {
namespace {

namespace fs = std::filesystem;

// An opener that starts no program. startError makes open() fail on the spot, while laterFailure
// plays a program that started well and ended badly afterwards.
struct FakeOpener : FolderOpener {
  bool open(const fs::path& folder, std::string& error) override {
    opened.push_back(folder);
    if (!startError.empty()) error = startError;
    return startError.empty();
  }
  // The exchange empties the text as it hands it over, so one failure is reported once and the
  // next call returns an empty string.
  std::string failure() override { return std::exchange(laterFailure, {}); }
  std::vector<fs::path> opened;
  std::string startError, laterFailure;
};

// A flat, opaque card a tenth of the real size each way. Only red and alpha are set, so the
// drawing test can recognise the card by its red value.
Picture card(std::uint8_t red = 200) {
  Picture p{50, 52, std::vector<std::uint8_t>(50 * 52 * 4)};
  for (std::size_t i = 0; i < p.rgba.size(); i += 4) p.rgba[i] = red, p.rgba[i + 3] = 255;
  return p;
}

// The paths are only text for the panel to show; nothing is written to disk.
ShareReport savedReport() {
  ShareReport r;
  r.saved = true;
  r.folder = "/home/ana/Pictures/Matchdial";
  r.card = r.folder / "matchdial-20260101-101010.png";
  r.copied = true;
  return r;
}

// Each line is searched by itself, so a phrase that runs over a line break is not found. Keep the
// expected texts short enough to stay on one line.
bool anyLineHas(const SharePanel& p, const std::string& text) {
  const std::vector<std::string> lines = p.lines();
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Stage coordinates, not window pixels. This point lies off the button, where the drawing test
// expects to see the dimmed app.
const double kOutsideX = 40, kOutsideY = 200;
double buttonX() { return SharePanel::kButton.left + SharePanel::kButton.width / 2; }
double buttonY() { return SharePanel::kButton.top + SharePanel::kButton.height / 2; }

TEST(SharePanel, SaysWhereTheCardWentAndThatTheMessageWasCopiedThenClosesOnATapOrBack) {
  auto opener = std::make_unique<FakeOpener>();
  SharePanel panel("en", std::move(opener));
  EXPECT_FALSE(panel.visible());
  EXPECT_FALSE(panel.touchBegin(buttonX(), buttonY())) << "hidden, it takes no touch";
  panel.show(savedReport(), card());
  ASSERT_TRUE(panel.visible());
  EXPECT_TRUE(anyLineHas(panel, "matchdial-20260101-101010.png"));
  EXPECT_TRUE(anyLineHas(panel, "/home/ana/Pictures/Matchdial"));
  EXPECT_TRUE(anyLineHas(panel, "copied"));
  EXPECT_TRUE(panel.offersFolder());
  EXPECT_EQ(panel.card().width, 50);
  // A tap anywhere but the button closes it.
  EXPECT_TRUE(panel.touchBegin(kOutsideX, kOutsideY));
  panel.touchEnd(kOutsideX, kOutsideY);
  EXPECT_FALSE(panel.visible());
  panel.show(savedReport(), card());
  // The return value tells whether Back was used up: true while there is a sheet to close, false
  // once it is hidden.
  EXPECT_TRUE(panel.back());
  EXPECT_FALSE(panel.visible());
  EXPECT_FALSE(panel.back()) << "Back goes on to the app once the sheet is gone";
}

TEST(SharePanel, TheButtonOpensTheFolderAndSaysWhenThatFails) {
  auto owned = std::make_unique<FakeOpener>();
  // The panel takes over the opener, so this reference is the way to steer and inspect it, and it
  // is good only while the panel lives.
  FakeOpener& opener = *owned;
  SharePanel panel("es", std::move(owned));
  panel.show(savedReport(), card());
  EXPECT_EQ(panel.buttonLabel(), "ABRIR CARPETA");
  panel.touchBegin(buttonX(), buttonY());
  panel.touchEnd(buttonX(), buttonY());
  ASSERT_EQ(opener.opened, std::vector<fs::path>{"/home/ana/Pictures/Matchdial"});
  EXPECT_TRUE(panel.visible()) << "the sheet stays for another look";
  // A press that slides off the button closes instead.
  panel.touchBegin(buttonX(), buttonY());
  panel.touchEnd(kOutsideX, kOutsideY);
  EXPECT_FALSE(panel.visible());
  // Still one folder from the first press: the press that slid away closed the sheet without
  // opening anything.
  EXPECT_EQ(opener.opened.size(), 1u);

  panel.show(savedReport(), card());
  // Set while the sheet is already showing, because the opener is asked only when the button is
  // tapped.
  opener.startError = "cannot run xdg-open: No such file or directory";
  panel.touchBegin(buttonX(), buttonY());
  panel.touchEnd(buttonX(), buttonY());
  EXPECT_TRUE(anyLineHas(panel, "No se pudo abrir la carpeta: cannot run xdg-open"));
  opener.startError.clear();
  panel.show(savedReport(), card());
  opener.laterFailure = "xdg-open ended with status 4";
  // Taken after show(), so the change seen below can come only from poll() picking up the late
  // failure.
  const auto before = panel.version();
  panel.poll();
  EXPECT_TRUE(anyLineHas(panel, "status 4"));
  EXPECT_NE(panel.version(), before) << "the window draws it again";
}

TEST(SharePanel, SpeaksTheLanguageTheAppSpeaksWhenItOpens) {
  // Launched in one language, then switched in the menu between shares.
  for (const char* launch : {"en", "es"}) {
    SharePanel panel(launch, std::make_unique<FakeOpener>());
    // Starts in the language opposite to the launch one, so a panel that keeps to its launch
    // language fails on the first visit.
    bool spanish = std::string(launch) == "en";
    // The flag is captured by reference, so flipping it at the end of a visit changes the answer
    // for the next show().
    panel.followLanguage([&spanish] { return languageOfFlag(spanish); });
    for (int visit = 0; visit < 3; ++visit) {
      const std::string what = std::string(launch) + " visit " + std::to_string(visit);
      panel.show(savedReport(), card());
      EXPECT_EQ(panel.buttonLabel(), spanish ? "ABRIR CARPETA" : "OPEN FOLDER") << what;
      EXPECT_EQ(anyLineHas(panel, "La tarjeta se guardó como"), spanish) << what;
      // The expected hint comes from a panel built directly in that language. It needs no opener,
      // since it is never shown or tapped.
      EXPECT_EQ(panel.closeHint(), SharePanel(spanish ? "es" : "en", nullptr).closeHint()) << what;
      panel.back();
      spanish = !spanish;
    }
  }
}

// A report with saved left unset must bring up the error and take away the folder button, even
// though the report names a folder.
TEST(SharePanel, AFailedShareSaysWhatFailedAndOffersNoFolder) {
  SharePanel panel("en", std::make_unique<FakeOpener>());
  ShareReport r;
  r.folder = "/full";
  r.saveError = "cannot write /full/matchdial-1.png: No space left on device";
  panel.show(r, card());
  EXPECT_TRUE(anyLineHas(panel, "The card could not be saved: cannot write /full/matchdial-1.png: No space left"));
  EXPECT_FALSE(panel.offersFolder());
  panel.touchBegin(buttonX(), buttonY());
  panel.touchEnd(buttonX(), buttonY());
  EXPECT_FALSE(panel.visible()) << "no button there: the tap closes the sheet";

  // Saving and copying succeed or fail separately, so a saved card can still come with a copy
  // error.
  ShareReport notCopied = savedReport();
  notCopied.copied = false;
  notCopied.copyError = "no clipboard";
  panel.show(notCopied, card());
  EXPECT_TRUE(anyLineHas(panel, "The message could not be copied: no clipboard"));
}

TEST(XdgOpener, PassesTheFolderAsItsOneArgumentWithNoShell) {
  // Blanks, quotes, semicolons and $( ) all mean something to a shell. As a single argument they
  // must reach the program unchanged, neither split nor run.
  const fs::path odd = "/tmp/a folder; rm -rf ~ $(reboot) `x` 'q'";
  EXPECT_EQ(XdgOpener::command(odd), (std::vector<std::string>{"xdg-open", odd.string()}));
}

TEST(DesktopShareSheetPanel, EachShareShowsWhatItSaved) {
  reliability::TempDir dir;
  // The sheet takes its time from this function, so the test does not depend on the real clock.
  DesktopShareSheet sheet(dir.path() / "Matchdial", [] { return std::time_t{1700000000}; });
  SharePanel panel("en", std::make_unique<FakeOpener>());
  sheet.showOn(&panel);
  sheet.share("Love compatibility between Ana & Juan. Get your own Matchdial here: ", card(), "https://x.test/");
  ASSERT_TRUE(panel.visible());
  EXPECT_TRUE(panel.report().saved);
  // Unlike the made-up report above, this one comes from a real share, so the file must be on
  // disk.
  EXPECT_TRUE(fs::is_regular_file(panel.report().card));
  EXPECT_EQ(panel.report().folder, dir.path() / "Matchdial");
  EXPECT_EQ(panel.card().rgba, card().rgba);
}

class SharePanelDrawing : public testkit::SdlTest {};

TEST_F(SharePanelDrawing, DimsTheAppAndShowsTheCardAndTheButton) {
  // Half the 960x1704 stage in each direction, so stage points fall on window pixels at a scale of
  // 0.5. The surface is declared before the renderer that draws into it, so it outlives it.
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 480, 852, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
  ASSERT_TRUE(renderer);
  // White makes the dimming measurable: an untouched pixel would read 0xFF in blue, well above the
  // limit below.
  SDL_SetRenderDrawColor(renderer.get(), 255, 255, 255, 255);
  SDL_RenderClear(renderer.get());
  SharePanel panel("en", std::make_unique<FakeOpener>());
  panel.show(savedReport(), card(230));
  SharePanelPainter painter(renderer.get());
  const Letterbox box = fitStage(480, 852, 960, 1704);
  painter.draw(panel, box);
  // SDL may hold drawing commands back in a batch; presenting carries them out before the surface
  // is read.
  SDL_RenderPresent(renderer.get());
  // Maps a stage point to the window, so (40, 200) reads pixel (20, 100), and drops the alpha byte
  // so that only colour is compared.
  const auto at = [&](double sx, double sy) {
    double wx, wy;
    box.toWindow(sx, sy, wx, wy);
    const auto* row = static_cast<const std::uint8_t*>(target->pixels) + static_cast<int>(wy) * target->pitch;
    const std::uint32_t px = reinterpret_cast<const std::uint32_t*>(row)[static_cast<int>(wx)];
    return px & 0xFFFFFF;
  };
  EXPECT_LT(at(kOutsideX, kOutsideY) & 0xFF, 0xA0u) << "the app behind is dimmed";
  const std::uint32_t cardPx = at(SharePanel::kCard.left + 250, SharePanel::kCard.top + 260);
  // Red is the third byte up, hence the shift by 16. Exactly 230 means the card is drawn over the
  // dimming, not under it.
  EXPECT_EQ(cardPx >> 16, 230u) << std::hex << cardPx;
  EXPECT_NE(at(buttonX(), SharePanel::kButton.top + 3), at(SharePanel::kSheet.left + 20, buttonY()))
      << "the button stands out from the sheet";
}

}  // namespace
}  // namespace md::sdl
