// The results screen with its swipe hint running in a real window, run by the window's own
// loop: the processor time of the whole process (every thread, the graphics driver's
// included) over SECONDS of wall time, once the pictures made ahead are done (the screen as
// it stays), as a share of one core.
//   bench_window [SECONDS]   prints "cpu_share S frames N renderer NAME"
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/screen_visits.h"
#include "platform/sdl/window/app_window.h"
#include "platform/desktop/desktop_ads.h"

namespace {

double processSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The window's loop for `ms`, or until the pictures made ahead are all done when `settle`.
void runFor(md::sdl::AppWindow& window, Uint64 ms, bool settle = false) {
  for (const Uint64 end = SDL_GetTicks64() + ms; SDL_GetTicks64() < end && window.advance();) {
    const bool working = window.workAhead();
    if (settle && !working) return;
    window.waitForNextTick();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 4;
  if (seconds <= 0) {
    std::fprintf(stderr, "bench_window: SECONDS must be a positive number\n");
    return 2;
  }
  md::sdl::SdlSession session;
  if (!session.ok()) {
    std::fprintf(stderr, "bench_window: %s\n", session.error().c_str());
    return 1;
  }
  std::string why;
  std::unique_ptr<md::Driver> d = md::bench::driveTo(*md::bench::findVisit("results-arrival"), md::DriverOptions{}, why);
  if (!d) {
    std::fprintf(stderr, "bench_window: %s\n", why.c_str());
    return 1;
  }
  std::unique_ptr<md::sdl::AppWindow> window = md::sdl::AppWindow::open(why);
  if (!window) {
    std::fprintf(stderr, "bench_window: %s\n", why.c_str());
    return 1;
  }
  md::sdl::DesktopAds ads(md::sdl::DesktopAds::Show::Nothing, nullptr);
  md::sdl::Overlay* const overlays[] = {&ads};
  window->start(d->app(), overlays);
  runFor(*window, 60000, true);
  runFor(*window, 500);
  const long framesBefore = window->framesDrawn();
  const double cpuBefore = processSeconds();
  const Uint64 wallBefore = SDL_GetTicks64();
  runFor(*window, static_cast<Uint64>(seconds * 1000));
  const double wall = static_cast<double>(SDL_GetTicks64() - wallBefore) / 1000;
  std::printf("cpu_share %.4f frames %ld renderer %s\n", (processSeconds() - cpuBefore) / wall,
              window->framesDrawn() - framesBefore, window->rendererName().c_str());
  return 0;
}
