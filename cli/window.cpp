#include <cstdlib>
#include <filesystem>
#include <ostream>

#include <SDL.h>

#include "app/app.h"
#include "compose/screens.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "platform/sdl/app_window.h"
#include "platform/sdl/card_painter.h"
#include "platform/sdl/desktop_ads.h"
#include "platform/sdl/desktop_share.h"
#include "platform/sdl/sdl_services.h"
#include "platform/sqlite/sqlite_store.h"

namespace md::cli {
namespace {

// The one place that decides which share sheet the window uses.
std::unique_ptr<ShareSheet> makeShareSheet(const std::filesystem::path& dataDir) {
  return std::make_unique<sdl::DesktopShareSheet>(sdl::shareFolder(std::getenv("XDG_PICTURES_DIR"), std::getenv("HOME"), dataDir));
}

}  // namespace

int runWindow(const Args& args, std::ostream&, std::ostream& err) {
  CommonOptions opt;
  opt.lang.clear();  // the device's own language unless --lang says otherwise
  // Not in --help: bench/run.sh times the start-up with it.
  Args given = args;
  const bool untilFirstFrame = std::erase(given, "--exit-after-first-frame") > 0;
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
  if (!opt.shotsDir.empty()) {
    err << "matchdial: --shots belongs to the replay command\n";
    return 2;
  }

  sdl::SdlSession session;
  if (!session.ok()) {
    err << "matchdial: " << session.error() << "\n";
    return 1;
  }
  std::string dataDir = opt.dataDir.empty() ? sdl::prefPath() : opt.dataDir;
  ScopedDataDir data(dataDir);
  if (!data.ok()) {
    err << "matchdial: --data-dir: " << data.error() << "\n";
    return 2;
  }

  sdl::SdlLog log;
  SqliteStoreOpener store(data.path(), log);
  sdl::DesktopAds ads(!opt.noAds, &log);
  std::unique_ptr<ShareSheet> share = makeShareSheet(data.path());
  sdl::CardPainter painter;
  std::string language = opt.lang.empty() ? sdl::preferredLanguage() : opt.lang;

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
  window->run(app, ads, untilFirstFrame);
  return 0;
}

}  // namespace md::cli
