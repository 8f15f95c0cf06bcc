/*
 * Runs the monkey end to end and judges its report. A healthy app must get through all its events,
 * the same seed must give the same summary, and a fault wired into the app at launch must stop the
 * run and be described well enough to find again.
 */
#include <gtest/gtest.h>

#include "testkit/monkey.h"

namespace md {
namespace {

MonkeyOptions options(long events, std::uint64_t seed) {
  MonkeyOptions o;
  o.events = events;
  o.seed = seed;
  return o;
}

TEST(MonkeyRun, AShortRunBreaksNoInvariantAndRelaunchesTheApp) {
  MonkeyReport r = runMonkey(options(4000, 11));
  ASSERT_FALSE(r.failure) << monkeyFailureText(r);
  EXPECT_EQ(r.events, 4000);
  EXPECT_GT(r.launches, 1) << "the app quit at least once and came back";
  EXPECT_TRUE(r.statesReached.count("first"));
  EXPECT_GT(r.badInputs(), 0);
}

// The second comparison guards the first: a summary that ignored the run would also be equal for
// equal seeds.
TEST(MonkeyRun, ARunIsRepeatableFromItsSeed) {
  std::string a = monkeySummary(runMonkey(options(600, 3)));
  EXPECT_EQ(a, monkeySummary(runMonkey(options(600, 3))));
  EXPECT_NE(a, monkeySummary(runMonkey(options(600, 4))));
}

TEST(MonkeyRun, AFaultPlantedInTheAppIsReportedWithItsEventAndTheStepsBeforeIt) {
  // Every tap on the menu button corrupts the month, as a faulty handler would.
  MonkeyOptions o = options(20000, 5);
  // The current Start action is captured before on() replaces it, so the screen is still set up as
  // usual and the corrupting touch handler is added afterwards. Month 0 is a value the dates check
  // refuses.
  o.onLaunch = [](App& app) {
    app.flow.on(Step::Start, [&app, start = app.flow.action(Step::Start)](int k) {
      start(k);
      app.stage.bind("plantedFault", app.layer(Layer::Main).child("menubut"), Event::TouchBegin,
                     [&app](const EventInfo&) { app.state.person[0].month = 0; });
    });
  };
  MonkeyReport r = runMonkey(o);
  ASSERT_TRUE(r.failure) << "the fault went unnoticed";
  EXPECT_EQ(r.failure->invariant.rfind("dates: ", 0), 0u) << r.failure->invariant;
  // The 20000 events are only an upper limit, and the count must end at the failing one.
  EXPECT_EQ(r.events, r.failure->event) << "the run stops at the broken event";
  ASSERT_FALSE(r.failure->lastSteps.empty());
  // The handler fires when the touch begins, so the fault must be caught before the matching
  // release is recorded.
  EXPECT_EQ(r.failure->lastSteps.back().rfind("down ", 0), 0u) << "the last step is the touch that broke it";
  std::string text = monkeyFailureText(r);
  // The seed and the event number together are what it takes to reach the failure again.
  EXPECT_NE(text.find("seed 5"), std::string::npos) << text;
  EXPECT_NE(text.find("event " + std::to_string(r.failure->event)), std::string::npos) << text;
}

}  // namespace
}  // namespace md
