// What starting a sound costs the core: the app's call through the real SDL player, which
// only hands the start to the audio callback. SDL's dummy driver stands in for a speaker.
#include <cstdlib>

#include <SDL.h>

#include "bench/rows.h"
#include "bench/arrive.h"
#include "bench/screen_visits.h"
#include "platform/sdl/sound/sdl_sound.h"

namespace md::bench {
namespace {

struct SilentLog : DebugLog {
  void line(const std::string&) override {}
};

void soundStart(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SilentLog log;
  sdl::SdlSound sound(log);
  if (!sound.ok()) {
    state.SkipWithError("no audio device, not even SDL's dummy one");
    return;
  }
  std::unique_ptr<Driver> d = arrive(state, "entry");
  if (!d) return;
  // Straight to the player, past the replay's reporting.
  d->app().services.sound = &sound;
  // The callback takes the queue every buffer; it is emptied off the clock long before it
  // fills, so every start measured is a real hand-over, never a dropped one.
  int sinceDrain = 0;
  for (auto _ : state) {
    d->app().playSound("tick");
    if (++sinceDrain < 32) continue;
    state.PauseTiming();
    while (sound.pending() > 0) SDL_Delay(1);
    sinceDrain = 0;
    state.ResumeTiming();
  }
}

}  // namespace

void registerSoundBenchmarks() {
  // A fixed count: each drain waits for a buffer of the device (about 11 ms), so letting
  // the library pick the count by the clock would wait for hours.
  addRow(budgetRow("sound/start", "start a sound (the core's call)", kTickBudgetMs, 0.001), soundStart)
      ->Iterations(32 * 200);
}

}  // namespace md::bench
