// The tour played in the app's own window on the page's canvas, drawn with WebGL and paced
// by the browser as the app's page is: at each browser frame the script's commands that are
// due, the ticks that are due (held at the tick the script waits on), the frame drawn where
// something changed, then part of the time until the next tick given to the work ahead. A
// frame's cost is the whole call, the work ahead included, from the app's first frame on.
#include <emscripten.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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
  std::vector<double> frames;
  std::string result;
  bool done = false;
};

WindowTour* tour = nullptr;

void finish(std::string result) {
  emscripten_cancel_main_loop();
  tour->result = std::move(result);
  tour->done = true;
}

std::string summary(const std::vector<double>& frames) {
  if (frames.empty()) return "error: no frames";
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  const auto over = [&](double ms) { return std::count_if(frames.begin(), frames.end(), [ms](double f) { return f > ms; }); };
  char text[200];
  std::snprintf(text, sizeof text, "worst_ms %.2f p95_ms %.2f median_ms %.2f frames %zu over_16_7 %ld over_33_3 %ld",
                sorted.back(), sorted[sorted.size() * 95 / 100], sorted[sorted.size() / 2], sorted.size(),
                static_cast<long>(over(1000.0 / 60)), static_cast<long>(over(1000.0 / 30)));
  return text;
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
  const bool running = tour->window->advance();
  tour->window->workAhead();
  if (drawnBefore > 0 || tour->window->framesDrawn() > 1) tour->frames.push_back(emscripten_get_now() - start);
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

// "worst_ms W p95_ms P median_ms M frames N over_16_7 A over_33_3 B", "error: ...", or
// null while the tour plays.
EMSCRIPTEN_KEEPALIVE const char* md_window_tour_result() { return tour && tour->done ? tour->result.c_str() : nullptr; }

}  // extern "C"
