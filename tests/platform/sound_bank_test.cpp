#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "platform/sdl/sound/sound_bank.h"

namespace md::sound {
namespace {

constexpr double kTick = 1.0 / 30;

// The longest each sound may last: the effect it goes with, or the time until the same
// sound comes again (a tick per move, a chime every 20 steps).
const std::map<std::string, double> kLongest = {
    {"button", 6 * kTick}, {"click", 4 * kTick}, {"fail", 12 * kTick}, {"tick", kTick},
    {"flip", 8 * kTick},   {"doors", 12 * kTick}, {"sweep", 21 * kTick}, {"chime", 20 * kTick},
};

double longestFor(const std::string& name) {
  for (const auto& [prefix, seconds] : kLongest)
    if (name.rfind(prefix, 0) == 0) return seconds;
  ADD_FAILURE() << name << " goes with no known effect";
  return 0;
}

double decibels(double level) { return 20 * std::log10(level); }

// Upward zero crossings a second over [from, to) seconds: the pitch of a plain tone.
double crossingRate(const Samples& s, double from, double to) {
  const auto a = static_cast<std::size_t>(from * kSampleRate), b = static_cast<std::size_t>(to * kSampleRate);
  int n = 0;
  for (std::size_t i = a + 1; i < b && i < s.size(); ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++n;
  return n / (to - from);
}

class SoundBank : public ::testing::Test {
 protected:
  SoundBank() : bank(sharedBank()) {}
  const Samples& sound(const std::string& name) const {
    const int i = soundIndex(name);
    EXPECT_GE(i, 0) << name;
    return bank[static_cast<std::size_t>(std::max(i, 0))];
  }
  const std::vector<Samples>& bank;

 private:
  static const std::vector<Samples>& sharedBank() {
    static const std::vector<Samples> made = makeSoundBank();
    return made;
  }
};

TEST_F(SoundBank, EverySoundIsMasteredToOneLoudnessWithoutClippingAndFitsItsEffect) {
  ASSERT_EQ(bank.size(), soundRecipes().size());
  std::set<std::string> names;
  for (std::size_t i = 0; i < bank.size(); ++i) {
    const SoundRecipe& r = soundRecipes()[i];
    const Samples& s = bank[i];
    SCOPED_TRACE(r.name);
    EXPECT_TRUE(names.insert(r.name).second) << "named twice";
    EXPECT_EQ(s.size(), static_cast<std::size_t>(std::lround(r.seconds * kSampleRate)));
    EXPECT_LE(r.seconds, longestFor(r.name) + 1e-9) << "outlasts its effect";
    for (float v : s) ASSERT_TRUE(std::isfinite(v));
    EXPECT_NEAR(decibels(momentaryLoudness(s)), decibels(kTargetLoudness), 0.5);
    EXPECT_LE(peakLevel(s), kPeakCeiling);
    // Heard within 5 ms, so it lands with its effect; silent at its end.
    EXPECT_GT(peakLevel(std::span(s).first(kSampleRate / 200)), 0.01);
    EXPECT_LT(std::fabs(s.back()), 1e-3);
    EXPECT_LT(std::fabs(s.front()), 1e-3) << "starts on a jump";
  }
}

TEST_F(SoundBank, TheSameRecipeGivesTheSameSamples) {
  for (std::size_t i = 0; i < bank.size(); ++i)
    EXPECT_EQ(synthesise(soundRecipes()[i]), bank[i]) << soundRecipes()[i].name;
}

TEST_F(SoundBank, TheSweepEndsHigherTheHigherTheScoreAndEachSweepRises) {
  double last = 0;
  for (int tens = 3; tens <= 9; ++tens) {
    const std::string name = "sweep" + std::to_string(tens);
    const Samples& s = sound(name);
    const double start = crossingRate(s, 0.02, 0.06), end = crossingRate(s, 0.55, 0.65);
    EXPECT_NEAR(start, 235, 35) << name;
    EXPECT_GT(end, start * 1.5) << name << " rises";
    EXPECT_GT(end, last * 1.1) << name << " above the band below";
    last = end;
  }
}

TEST_F(SoundBank, TheFourChimesClimbAndTheNoIsLow) {
  double last = 0;
  for (int b = 1; b <= 4; ++b) {
    const double pitch = crossingRate(sound("chime" + std::to_string(b)), 0.1, 0.4);
    EXPECT_GT(pitch, last) << "chime" << b;
    last = pitch;
  }
  // Its fundamental is below 200 Hz; a soft square wave adds a crossing or two at most.
  EXPECT_LT(crossingRate(sound("fail"), 0.02, 0.12), 400);
  EXPECT_GT(crossingRate(sound("tick"), 0.0, 0.01), 1000) << "the ratchet is bright";
}

TEST(SoundNames, UnknownNamesHaveNoIndex) {
  EXPECT_EQ(soundIndex(""), -1);
  EXPECT_EQ(soundIndex("sweep10"), -1);
  EXPECT_EQ(soundIndex("Button"), -1);
  EXPECT_EQ(soundIndex("button"), 0);
}

}  // namespace
}  // namespace md::sound
