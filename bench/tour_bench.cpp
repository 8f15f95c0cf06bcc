// The worst frame of a whole tour with every cache cold, first visits included, paced as a
// window paces it: a tick every 33 ms, and the time between frames left to the pictures
// rasterised ahead. A frame is the app's own work: the tick or command and the drawing.
#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "bench/rows.h"
#include "bench/tour_player.h"
#include "platform/sdl/render/offscreen.h"
#include "stage/stage.h"

namespace md::bench {
namespace {

constexpr const char* kTour = "tests/replay/tour.txt";

double nowMs() { return static_cast<double>(SDL_GetPerformanceCounter()) * 1000 / static_cast<double>(SDL_GetPerformanceFrequency()); }

void worstTourFrame(benchmark::State& state, int width, int height) {
  std::ifstream in(kTour);
  const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (script.empty()) {
    state.SkipWithError("cannot read tests/replay/tour.txt (run from the source tree)");
    return;
  }
  for (auto _ : state) {
    Driver d(DriverOptions{}, nullptr);
    sdl::OffscreenRenderer screen(width, height);
    screen.stageRenderer().rasteriseAhead(sdl::RasterAhead::defaultMode());
    double worst = 0, started = nowMs();
    long frames = 0;
    std::string why;
    const bool played = playFrames(d, script, [&] {
      screen.renderIfChanged(d.app().stage.root());
      const double done = nowMs();
      worst = std::max(worst, done - started);
      ++frames;
      // Until the next tick is due, the pictures needed later are made.
      const double due = started + kTickBudgetMs;
      screen.stageRenderer().workAhead(due - nowMs());
      if (const double left = due - nowMs(); left > 1) SDL_Delay(static_cast<Uint32>(left));
      started = nowMs();
    }, why);
    if (!played) {
      state.SkipWithError(why.c_str());
      return;
    }
    state.SetIterationTime(worst / 1000);
    state.counters["frames"] = static_cast<double>(frames);
    // The first frame comes before any time between frames: it may rasterise its own.
    state.counters["rasterised_in_a_frame"] = static_cast<double>(screen.stageRenderer().artwork().rasterisations());
  }
}

}  // namespace

void registerTourBenchmarks() {
  addRow(budgetRow("tour/worst-frame-540", "worst frame of the tour, cold, 540 x 959", kFrameBudgetMs, kFrameBudgetMs),
         [](benchmark::State& s) { worstTourFrame(s, 540, 959); })
      ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
  addRow(budgetRow("tour/worst-frame-960", "worst frame of the tour, cold, 960 x 1704", kTickBudgetMs, kTickBudgetMs),
         [](benchmark::State& s) { worstTourFrame(s, 960, 1704); })
      ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace md::bench
