#pragma once
// The fixed display tick against a millisecond clock: how many ticks are due now and how
// long the loop may sleep. After a stall it runs a few ticks to catch up and lets the
// rest go, so the app never races through seconds of missed time.
#include <cstdint>

namespace md::sdl {

class TickClock {
 public:
  TickClock(int ticksPerSecond, int maxCatchUp, std::uint64_t nowMs);

  // Ticks to run now; 0 when the next one is not due yet.
  int due(std::uint64_t nowMs);
  // Milliseconds until the next tick is due (0 when one is due already).
  std::uint32_t msUntilNext(std::uint64_t nowMs) const;

 private:
  std::uint64_t tickTime(std::uint64_t n) const;

  int rate_;
  int maxCatchUp_;
  std::uint64_t origin_;  // the clock time of tick 0
  std::uint64_t next_ = 1;  // index of the next tick to run
};

}  // namespace md::sdl
