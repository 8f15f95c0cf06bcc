// The tour's frame costs inside the browser, as bench/tour_bench.cpp measures them natively:
// a frame after every tick and command, the app's own work (the tick or command and the
// drawing at the stage's size), the time left until the next tick given to the pictures
// rasterised ahead (there is no sleeping on the browser's thread, so no waiting either).
#include <emscripten.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/tour_player.h"
#include "platform/sdl/render/offscreen.h"
#include "app/app.h"
#include "stage/stage.h"

namespace {

double nowMs() { return emscripten_get_now(); }

}  // namespace

extern "C" {

// "worst_ms W p95_ms P median_ms M frames N", or "error: ..." (the caller frees it).
EMSCRIPTEN_KEEPALIVE char* md_tour_frames(const char* script) {
  md::Driver d(md::DriverOptions{}, nullptr);
  md::sdl::OffscreenRenderer screen(static_cast<int>(md::kStageWidth), static_cast<int>(md::kStageHeight));
  screen.stageRenderer().rasteriseAhead(md::sdl::RasterAhead::defaultMode());
  std::vector<double> frames;
  double started = nowMs();
  std::string why;
  const bool played = md::bench::playFrames(d, script, [&] {
    screen.renderIfChanged(d.app().stage.root());
    frames.push_back(nowMs() - started);
    screen.stageRenderer().workAhead(started + 1000.0 / md::kTicksPerSecond - nowMs());
    started = nowMs();
  }, why);
  std::string out;
  if (!played || frames.empty()) {
    out = "error: " + (why.empty() ? std::string("no frames") : why);
  } else {
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    char text[160];
    std::snprintf(text, sizeof text, "worst_ms %.2f p95_ms %.2f median_ms %.2f frames %zu", sorted.back(),
                  sorted[sorted.size() * 95 / 100], sorted[sorted.size() / 2], sorted.size());
    out = text;
  }
  char* copy = static_cast<char*>(std::malloc(out.size() + 1));
  if (copy) std::memcpy(copy, out.c_str(), out.size() + 1);
  return copy;
}

}  // extern "C"
