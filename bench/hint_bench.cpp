// The share of a core a screen that is still but for a small animation costs, at 30 ticks
// a second: its ticks and frames, each drawn only where it changed, at the stage's full
// size, against the 33 ms between two ticks.
#include <chrono>
#include <functional>
#include <memory>

#include "bench/rows.h"
#include "bench/arrive.h"
#include "bench/screen_visits.h"
#include "platform/sdl/render/offscreen.h"
#include "stage/stage.h"

namespace md::bench {
namespace {

constexpr int kTicks = 90;  // three seconds
constexpr double kShareGoal = 0.10;

// Ticks and draws kTicks times; `each` runs before every tick (to start a hint again).
void animatedScreen(benchmark::State& state, const std::string& visit, const std::function<void(Driver&)>& each) {
  std::unique_ptr<Driver> d = arrive(state, visit);
  if (!d) return;
  sdl::OffscreenRenderer screen(static_cast<int>(kStageWidth), static_cast<int>(kStageHeight));
  const Element& root = d->app().stage.root();
  // The caches fill over one round first, off the clock, as they do once on a phone.
  for (int i = 0; i < kTicks; ++i) {
    each(*d);
    d->tick();
    screen.renderIfChanged(root);
  }
  long frames = 0;
  for (auto _ : state) {
    frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kTicks; ++i) {
      each(*d);
      d->tick();
      if (screen.renderIfChanged(root)) ++frames;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kTicks);
  }
  state.counters["frames"] = static_cast<double>(frames);
  if (frames < kTicks / 3) state.SkipWithError("the animation did not run");
}

}  // namespace

void registerHintBenchmarks() {
  // Per tick; the ratio to the tick's 33 ms is the share of a core.
  auto perTick = [](benchmark::internal::Benchmark* b) { b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3); };
  perTick(addRow(budgetRow("share/results-swipe-hint", "core share: results, swipe hint running (per tick)", kTickBudgetMs,
                           kTickBudgetMs * kShareGoal),
                 [](benchmark::State& s) {
                   animatedScreen(s, "results-arrival", [](Driver&) {});
                 }));
  perTick(addRow(budgetRow("share/entry-blinking-hint", "core share: main screen, a hint blinking (per tick)", kTickBudgetMs,
                           kTickBudgetMs * kShareGoal),
                 [](benchmark::State& s) {
                   animatedScreen(s, "entry", [](Driver& d) {
                     Element* hint = d.app().stage.find("guianombre");
                     if (hint && hint->clip && !hint->clip->playing) d.app().stage.play(*hint, "on");
                   });
                 }));
}

}  // namespace md::bench
