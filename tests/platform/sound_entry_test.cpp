#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "testkit/driver.h"
#include "entry/dial_tables.h"
#include "platform/sdl/sound/sound_tape.h"

namespace md {
namespace {

using sound::Mixer;
using sound::Samples;

constexpr std::size_t kSamplesPerTick = sound::SoundTape::kSamplesPerTick;
static_assert(kSamplesPerTick * kTicksPerSecond == sound::kSampleRate);

struct Entry : ::testing::Test {
  Entry() : tap([this] { return driver ? driver->app().ticks : 0L; }) {
    DriverOptions o;
    o.sound = &tap;
    driver = std::make_unique<Driver>(std::move(o), [this](const nlohmann::ordered_json& e) {
      if (driver && e.value("event", "") == "play") effectStarts.push_back({e.value("name", ""), driver->app().ticks});
    });
  }
  void line(const std::string& command) {
    std::string error;
    ASSERT_TRUE(driver->run(command, error)) << command << ": " << error;
    mix();
  }
  void mix() { tap.recordUpTo(driver->app().ticks); }
  // A finger on the circle of radius r about the dial's centre, at `degrees` (0 pointing right).
  void finger(void (Driver::*event)(double, double), const char* dial, double degrees) {
    Element* d = driver->app().stage.find(dial);
    ASSERT_NE(d, nullptr);
    double cx, cy;
    d->stagePosition(cx, cy);
    const double a = degrees * std::numbers::pi / 180, r = 150;
    (driver.get()->*event)(cx + r * std::cos(a), cy + r * std::sin(a));
    mix();
  }

  struct EffectStart {
    std::string clip;
    long tick;
  };
  sound::SoundTape tap;
  std::unique_ptr<Driver> driver;
  std::vector<EffectStart> effectStarts;
};

// A person-1 entry with a refusal first: each sound must be in the mixed audio exactly
// where its effect starts, alone, and nothing may sound anywhere else.
TEST_F(Entry, EachSoundIsHeardWhereItsEffectStarts) {
  line("tick 77");  // the launch, up to the holding "first"
  line("down @boton2");  // person 1 is not complete: refused
  line("up @boton2");
  line("tick 20");
  line("tap @name1");
  line("type ROSA VEGA");
  line("key enter");
  line("tap @targetdias");
  // The month dial, 10 degrees a tick, anticlockwise: it passes into February's sector at
  // -20 and March's at -50.
  finger(&Driver::down, "meses_mc", 0);
  std::vector<long> sectorTicks;
  for (int deg = -10; deg >= -60; deg -= 10) {
    const int before = sectorAt(monthSectors(), driver->app().stage.find("meses_mc")->rotation()).value;
    finger(&Driver::move, "meses_mc", deg);
    if (sectorAt(monthSectors(), driver->app().stage.find("meses_mc")->rotation()).value != before)
      sectorTicks.push_back(driver->app().ticks);
    line("tick 3");
  }
  finger(&Driver::up, "meses_mc", -60);
  ASSERT_EQ(sectorTicks.size(), 2u);
  // The drum, one year up and one down, a few ticks apart.
  line("down @yeartarget");
  Element* drum = driver->app().stage.find("yeartarget");
  double x, y;
  drum->stagePosition(x, y);
  std::vector<long> yearTicks;
  for (double dy : {-60.0, 0.0}) {
    line("tick 3");
    driver->move(x, y + dy);
    yearTicks.push_back(driver->app().ticks);
    mix();
  }
  // Let go at once: the release stops the ratchet, so the last tick is cut short.
  line("up @yeartarget");
  line("tick 5");
  line("down @boton2");  // now it passes
  line("tick 20");
  ASSERT_EQ(driver->app().flow.label(), "second");

  // What should be heard, and when: the app's own feedbacks where their clips started,
  // the ratchet where the dial and drum stepped.
  std::vector<std::pair<std::string, long>> expected;
  for (const EffectStart& e : effectStarts)
    if (e.clip == "button" || e.clip == "fail") expected.push_back({e.clip, e.tick});
  for (long t : sectorTicks) expected.push_back({"tickmonth", t});
  for (long t : yearTicks) expected.push_back({"tickyear", t});
  std::sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.second < b.second; });
  const std::vector<std::pair<std::string, long>> wanted = {
      {"fail", 77}, {"tickmonth", sectorTicks[0]}, {"tickmonth", sectorTicks[1]}, {"tickyear", yearTicks[0]},
      {"tickyear", yearTicks[1]}, {"button", expected.back().second}};
  ASSERT_EQ(expected, wanted) << "the effects of this entry";

  // Each one alone in the audio: silence before it, then its own samples at the mixer's
  // gain; the tick the release cut fades within the mixer's cut and is silent after it.
  const std::vector<float>& heard = tap.heard();
  std::vector<bool> accounted(heard.size(), false);
  ASSERT_EQ(tap.starts().size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const auto& [name, tick] = expected[k];
    SCOPED_TRACE(name + " at tick " + std::to_string(tick));
    const std::size_t at = static_cast<std::size_t>(tick) * kSamplesPerTick;
    ASSERT_EQ(tap.starts()[k].name, name);
    ASSERT_EQ(tap.starts()[k].at, at) << "a tick's sound begins with the tick's first sample";
    ASSERT_GT(at, 0u);
    EXPECT_EQ(heard[at - 1], 0.0f) << "something sounds just before it";
    const Samples& s = tap.take(name, tap.starts()[k].take);
    ASSERT_LE(at + s.size(), heard.size());
    const bool cut = tick == yearTicks.back();
    const std::size_t length = cut ? std::min<std::size_t>(Mixer::kCutSamples, s.size()) : s.size();
    for (std::size_t i = 0; i < length; ++i) {
      if (!cut) {
        ASSERT_FLOAT_EQ(heard[at + i], s[i] * Mixer::kMasterGain) << "sample " << i;
      }
      ASSERT_LE(std::fabs(heard[at + i]), std::fabs(s[i] * Mixer::kMasterGain) + 1e-6f) << "sample " << i;
      accounted[at + i] = true;
    }
  }
  for (std::size_t i = 0; i < heard.size(); ++i)
    ASSERT_TRUE(accounted[i] || heard[i] == 0.0f) << "a sound no effect started, at sample " << i;
}

}  // namespace
}  // namespace md
