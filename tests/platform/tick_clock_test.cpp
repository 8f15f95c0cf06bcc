#include <gtest/gtest.h>

#include "platform/sdl/window/tick_clock.h"

namespace md::sdl {
namespace {

struct Step {
  std::uint64_t now;
  int due;
  std::uint32_t sleep;  // until the next tick, after running the due ones
};

// 30 ticks a second from time 1000: tick n is due at 1000 + n * 1000 / 30 (33, 66, 100 ...).
TEST(TickClock, RunsTicksWhenDueAndSleepsUntilTheNext) {
  const Step steps[] = {
      {1000, 0, 33},  // nothing at the start
      {1032, 0, 1},   {1033, 1, 33}, {1050, 0, 16},
      {1100, 2, 33},  // two were due by 1066 and 1100
      {1133, 1, 33},
  };
  TickClock c(30, 3, 1000);
  for (const Step& s : steps) {
    EXPECT_EQ(c.due(s.now), s.due) << "at " << s.now;
    EXPECT_EQ(c.msUntilNext(s.now), s.sleep) << "at " << s.now;
  }
}

TEST(TickClock, CatchesUpAtMostThreeTicksAfterAStall) {
  TickClock c(30, 3, 0);
  EXPECT_EQ(c.due(5000), 3);  // 150 were missed
  // Counting starts afresh from the stall: the next tick is one period later, not a burst.
  EXPECT_EQ(c.msUntilNext(5000), 33u);
  EXPECT_EQ(c.due(5010), 0);
  EXPECT_EQ(c.due(5033), 1);
}

TEST(TickClock, KeepsThirtyTicksASecondWithoutDrift) {
  TickClock c(30, 3, 0);
  int ticks = 0;
  for (std::uint64_t ms = 1; ms <= 60'000; ++ms) ticks += c.due(ms);
  EXPECT_EQ(ticks, 30 * 60);
}

}  // namespace
}  // namespace md::sdl
