#include "platform/sdl/window/tick_clock.h"

namespace md::sdl {

TickClock::TickClock(int ticksPerSecond, int maxCatchUp, std::uint64_t nowMs)
    : rate_(ticksPerSecond > 0 ? ticksPerSecond : 1), maxCatchUp_(maxCatchUp > 0 ? maxCatchUp : 1), origin_(nowMs) {}

// Whole milliseconds from the origin, without drift: tick n is at n * 1000 / rate.
std::uint64_t TickClock::tickTime(std::uint64_t n) const { return origin_ + n * 1000 / static_cast<std::uint64_t>(rate_); }

int TickClock::due(std::uint64_t nowMs) {
  int count = 0;
  while (count < maxCatchUp_ && tickTime(next_) <= nowMs) {
    ++next_;
    ++count;
  }
  if (tickTime(next_) <= nowMs) {
    // Still behind after catching up: start counting afresh from now.
    origin_ = nowMs;
    next_ = 1;
  }
  return count;
}

std::uint32_t TickClock::msUntilNext(std::uint64_t nowMs) const {
  std::uint64_t at = tickTime(next_);
  return at <= nowMs ? 0 : static_cast<std::uint32_t>(at - nowMs);
}

}  // namespace md::sdl
