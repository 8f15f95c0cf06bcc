#include <cstdlib>
#include <filesystem>
#include <ostream>

#include <SDL.h>

#include "app/app.h"
#include "compose/screens.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "platform/sdl/window/app_window.h"
#include "platform/sdl/card/card_painter.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/desktop_share.h"
#include "platform/desktop/share_sheet_overlay.h"
#include "platform/desktop/user_dirs.h"
#include "platform/sdl/sdl_services.h"
#include "platform/sdl/sound/sdl_sound.h"
#include "platform/sqlite/sqlite_store.h"

namespace md::cli {
namespace {

// The one place that decides which share sheet the window uses, and the sheet it shows.
std::unique_ptr<ShareSheet> makeShareSheet(const std::filesystem::path& dataDir, sdl::SharePanel& panel) {
  const std::string home = sdl::homeFolder();
  auto sheet = std::make_unique<sdl::DesktopShareSheet>(
      sdl::shareFolder(sdl::desktopPicturesFolder(std::getenv("XDG_PICTURES_DIR"), std::getenv("XDG_CONFIG_HOME"), home).c_str(),
                       home.c_str(), dataDir));
  sheet->showOn(&panel);
  return sheet;
}

// The folder that keeps the settings from one launch to the next: the one given, else the
// platform's; empty when there is none to be had, and the run keeps them in memory.
std::filesystem::path lastingDataFolder(const std::string& given, std::string& problem) {
  if (!given.empty()) {
    ScopedDataDir data(given);
    problem = data.error();
    return data.path();
  }
  const std::string platform = sdl::prefPath();
  if (platform.empty()) return {};
  std::error_code ec;
  std::filesystem::create_directories(platform, ec);
  return std::filesystem::is_directory(platform, ec) ? std::filesystem::path(platform) : std::filesystem::path();
}

}  // namespace

int runWindow(const Args& args, std::ostream&, std::ostream& err) {
  CommonOptions opt;
  opt.lang.clear();  // the device's own language unless --lang says otherwise
  // Not in --help: bench/run.sh times the start-up with it.
  Args given = args;
  const bool untilFirstFrame = std::erase(given, "--exit-after-first-frame") > 0;
  const bool mute = std::erase(given, "--mute") > 0;
  Args rest;
  std::string problem;
  if (!parseCommonOptions(given, opt, rest, problem)) {
    err << "matchdial: " << problem << "\n";
    return 2;
  }
  if (!rest.empty()) {
    err << "matchdial: unexpected argument '" << rest[0] << "' (try matchdial --help)\n";
    return 2;
  }
  for (const auto& [given, name] : {std::pair{&opt.shotsDir, "--shots"}, std::pair{&opt.audioFile, "--audio"}}) {
    if (given->empty()) continue;
    err << "matchdial: " << name << " belongs to the replay command\n";
    return 2;
  }

  sdl::SdlSession session;
  if (!session.ok()) {
    err << "matchdial: " << session.error() << "\n";
    return 1;
  }
  const std::filesystem::path dataDir = lastingDataFolder(opt.dataDir, problem);
  if (!problem.empty()) {
    err << "matchdial: --data-dir: " << problem << "\n";
    return 2;
  }

  // The log is standard error on the desktop: one line says it in both places.
  sdl::SdlLog log;
  if (dataDir.empty())
    log.line("matchdial: no folder to keep settings in (no HOME, no XDG_DATA_HOME, no usable home for this user); "
             "settings are kept in memory for this run only; start with --data-dir DIR to keep them");
  SqliteStoreOpener store(dataDir, log);
  using Show = sdl::DesktopAds::Show;
  sdl::DesktopAds ads(opt.testAds && !opt.noAds ? Show::TestPlaceholders : Show::Nothing, &log);
  std::string language = opt.lang.empty() ? sdl::preferredLanguage() : opt.lang;
  sdl::SharePanel sharePanel(language, std::make_unique<sdl::XdgOpener>());
  std::unique_ptr<ShareSheet> share = makeShareSheet(dataDir, sharePanel);
  sdl::CardPainter painter;

  std::string error;
  std::unique_ptr<sdl::AppWindow> window = sdl::AppWindow::open(error);
  if (!window) {
    err << "matchdial: " << error << "\n";
    return 1;
  }
  // The app asks to quit the way the platform would: the loop ends on the quit event.
  auto quit = [] {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  };
  Services services{.store = store,
                    .ads = ads,
                    .share = *share,
                    .log = log,
                    .deviceLanguage = [language] { return language; },
                    .quit = quit,
                    .config = AppConfig{},
                    .painter = painter.ok() ? &painter : nullptr};
  App app(services, composeScreens);
  sharePanel.followLanguage([&app] { return app.state.settings.language; });
  ads.followLanguage([&app] { return app.state.settings.language; });
  // Opening the audio device can take tens of milliseconds, so it waits for the first
  // frame; nothing is heard before the first touch anyway. --mute silences this run only
  // and leaves the stored setting as it is.
  std::unique_ptr<sdl::SdlSound> sound;
  sdl::ShareSheetOverlay sheet(sharePanel);
  sdl::Overlay* const overlays[] = {&sheet, &ads};
  window->run(app, overlays, untilFirstFrame, [&] {
    if (mute) return;
    sound = std::make_unique<sdl::SdlSound>(log);
    services.sound = sound.get();
  });
  return 0;
}

}  // namespace md::cli
