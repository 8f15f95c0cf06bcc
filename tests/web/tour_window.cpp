// The tour played in the app's own window on the page's canvas, drawn with WebGL and paced
// by the browser as the app's page is: at each browser frame the script's commands that are
// due, the ticks that are due (held at the tick the script waits on), the frame drawn where
// something changed, then part of the time until the next tick given to the work ahead. A
// frame's cost is the whole call, the work ahead included, from the app's first frame on.
// A frame in which a step of the flow not shown before is entered, and each one after it
// that finds its frame held back for its texts, is a first visit: the goal lets those frames,
// and those alone, take longer than one display frame.
#include <emscripten.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/sdl/window/app_window.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/web/raster_worker.h"
#include "testkit/driver.h"

namespace {

struct WindowTour {
  md::sdl::SdlSession session;
  std::unique_ptr<md::Driver> driver;
  md::sdl::DesktopAds ads{md::sdl::DesktopAds::Show::Nothing, nullptr};
  md::sdl::Overlay* overlays[1] = {&ads};
  std::unique_ptr<md::sdl::AppWindow> window;
  std::unique_ptr<md::web::PageRasterWorker> rasterWorker;
  std::istringstream lines;
  long holdAt = 0;  // the app's tick the script waits for before its next command
  struct Frame {
    double ms;
    long tick;
    md::Step step;
    bool firstVisit;
  };
  std::vector<Frame> frames;
  std::set<md::Step> stepsEntered;
  std::string result;
  bool done = false;
};

WindowTour* tour = nullptr;

void finish(std::string result) {
  emscripten_cancel_main_loop();
  tour->result = std::move(result);
  tour->done = true;
}

constexpr double kDisplayFrameMs = 1000.0 / 60;
constexpr double kTwoFramesMs = 1000.0 / 30;

// The figures, then each frame over one display frame as "slow TICK STEP MS first|again".
std::string summary(const std::vector<WindowTour::Frame>& frames) {
  if (frames.empty()) return "error: no frames";
  std::vector<double> sorted;
  for (const auto& f : frames) sorted.push_back(f.ms);
  std::sort(sorted.begin(), sorted.end());
  const auto over = [&](double ms, bool firstVisitsToo) {
    return static_cast<long>(std::count_if(frames.begin(), frames.end(),
                                           [&](const auto& f) { return f.ms > ms && (firstVisitsToo || !f.firstVisit); }));
  };
  const long firstVisits = std::count_if(frames.begin(), frames.end(), [](const auto& f) { return f.firstVisit; });
  char text[300];
  std::snprintf(text, sizeof text,
                "worst_ms %.2f p95_ms %.2f median_ms %.2f frames %zu over_16_7 %ld over_33_3 %ld first_visit_frames %ld "
                "over_16_7_not_first %ld",
                sorted.back(), sorted[sorted.size() * 95 / 100], sorted[sorted.size() / 2], sorted.size(),
                over(kDisplayFrameMs, true), over(kTwoFramesMs, true), firstVisits, over(kDisplayFrameMs, false));
  std::string out = text;
  for (const auto& f : frames) {
    if (f.ms <= kDisplayFrameMs) continue;
    std::snprintf(text, sizeof text, "\nslow %ld %s %.2f %s", f.tick, md::stepName(f.step).c_str(), f.ms,
                  f.firstVisit ? "first" : "again");
    out += text;
  }
  return out;
}

// Runs the script's lines until it waits for a tick still to come; false on a bad line.
bool runDueLines(std::string& why) {
  const md::App& app = tour->driver->app();
  std::string line;
  while (app.ticks >= tour->holdAt && std::getline(tour->lines, line)) {
    std::istringstream words(line);
    std::string cmd;
    words >> cmd;
    if (cmd.empty() || cmd[0] == '#' || cmd == "shot") continue;
    if (cmd == "tick") {
      long n = 1;
      words >> n;
      tour->holdAt = app.ticks + n;
      continue;
    }
    if (!tour->driver->run(line, why)) return false;
  }
  return true;
}

void frame() {
  const double start = emscripten_get_now();
  std::string why;
  if (!runDueLines(why)) return finish("error: " + why);
  const long drawnBefore = tour->window->framesDrawn();
  const bool heldBefore = tour->window->frameHeld();
  const bool running = tour->window->advance();
  tour->window->workAhead();
  const md::App& app = tour->driver->app();
  const bool entered = tour->stepsEntered.insert(app.flow.step()).second;
  const bool firstVisit = entered || (heldBefore && !tour->frames.empty() && tour->frames.back().firstVisit);
  if (drawnBefore > 0 || tour->window->framesDrawn() > 1)
    tour->frames.push_back({emscripten_get_now() - start, app.ticks, app.flow.step(), firstVisit});
  const bool played = tour->lines.eof() && tour->driver->app().ticks >= tour->holdAt;
  if (!running || played) finish(summary(tour->frames));
}

}  // namespace

extern "C" {

// Starts the tour on the page's canvas, the pictures made ahead in the page's worker at
// `workerUrl` ("": in slices); md_window_tour_result gives its figures once done.
EMSCRIPTEN_KEEPALIVE int md_window_tour(const char* script, const char* workerUrl) {
  if (tour) return 0;
  tour = new WindowTour();
  if (!tour->session.ok()) {
    tour->result = "error: " + tour->session.error();
    tour->done = true;
    return 0;
  }
  tour->driver = std::make_unique<md::Driver>(md::DriverOptions{}, nullptr);
  std::string error;
  tour->window = md::sdl::AppWindow::open(error);
  if (!tour->window) {
    tour->result = "error: " + error;
    tour->done = true;
    return 0;
  }
  // As the app's page has it; this page is in test/, the worker beside the app's.
  if (workerUrl && *workerUrl && tour->window->ahead())
    tour->rasterWorker = std::make_unique<md::web::PageRasterWorker>(*tour->window->ahead(), workerUrl);
  tour->lines.str(script);
  tour->window->gateTicks([] { return tour->driver->app().ticks < tour->holdAt; });
  tour->window->start(tour->driver->app(), tour->overlays);
  emscripten_set_main_loop(frame, 0, 0);
  return 1;
}

// "worst_ms W p95_ms P median_ms M frames N over_16_7 A over_33_3 B first_visit_frames V
// over_16_7_not_first C" and a line per slow frame (see summary), "error: ...", or null
// while the tour plays.
EMSCRIPTEN_KEEPALIVE const char* md_window_tour_result() { return tour && tour->done ? tour->result.c_str() : nullptr; }

}  // extern "C"
