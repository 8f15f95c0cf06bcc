// Drawing each screen with the software renderer at the stage's full size, its artwork and
// text already made; and how many frames a screen left alone draws.
#include <memory>

#include "bench/allocations.h"
#include "bench/rows.h"
#include "bench/arrive.h"
#include "bench/screen_visits.h"
#include "platform/sdl/render/offscreen.h"
#include "stage/stage.h"

namespace md::bench {
namespace {

constexpr int kIdleTicks = 300;

std::unique_ptr<sdl::OffscreenRenderer> fullSizeRenderer() {
  return std::make_unique<sdl::OffscreenRenderer>(static_cast<int>(kStageWidth), static_cast<int>(kStageHeight));
}

void drawFrames(benchmark::State& state, const ScreenVisit& v) {
  std::unique_ptr<Driver> d = arrive(state, v);
  if (!d) return;
  auto renderer = fullSizeRenderer();
  if (!renderer->ok()) {
    state.SkipWithError(renderer->error().c_str());
    return;
  }
  const Element& root = d->app().stage.root();
  renderer->render(root);  // the caches fill here, off the clock
  const long madeBefore = renderer->stageRenderer().artwork().rasterisations();
  for (auto _ : state) benchmark::DoNotOptimize(renderer->render(root));
  // Warm frames make nothing anew; anything here is a cache that does not hold.
  state.counters["rasterised"] = static_cast<double>(renderer->stageRenderer().artwork().rasterisations() - madeBefore);
}

// Frames drawn after the first while the app ticks on an untouched screen, and what the
// ticks and the checks for a change allocated meanwhile.
void idleFrames(benchmark::State& state, const ScreenVisit& v) {
  std::unique_ptr<Driver> d = arrive(state, v);
  if (!d) return;
  auto renderer = fullSizeRenderer();
  const Element& root = d->app().stage.root();
  long frames = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    renderer->renderIfChanged(root);
    frames = 0;
    const std::uint64_t before = allocationsSoFar();
    for (int i = 0; i < kIdleTicks; ++i) {
      d->tick();
      if (renderer->renderIfChanged(root)) ++frames;
    }
    allocations = allocationsSoFar() - before;
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["allocations"] = static_cast<double>(allocations);
}

}  // namespace

void registerDrawBenchmarks() {
  for (const ScreenVisit& v : screenVisits()) {
    addRow(budgetRow("draw/" + v.name, "draw a frame: " + v.name, kFrameBudgetMs, 8),
           [&v](benchmark::State& s) { drawFrames(s, v); })
        ->Unit(benchmark::kMillisecond);
  }
  for (const ScreenVisit& v : screenVisits()) {
    if (!v.restsWhenIdle) continue;
    addRow(countRow("idle/" + v.name, "300 idle ticks: " + v.name, {"frames", "allocations"}, 0),
           [&v](benchmark::State& s) { idleFrames(s, v); })
        ->Iterations(1);
  }
}

}  // namespace md::bench
