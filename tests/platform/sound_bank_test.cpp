#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "platform/sdl/sound/sound_bank.h"
#include "tests/platform/sound_measures.h"

namespace md::sound {
namespace {

constexpr double kTick = 1.0 / 30;

// The longest each sound may last: the effect it goes with, or the time until the same
// sound comes again (a tick per move, a chime every 20 steps).
const std::map<std::string, double> kLongest = {
    {"button", 6 * kTick}, {"click", 4 * kTick},   {"fail", 12 * kTick},   {"tick", kTick},
    {"flip", 8 * kTick},   {"doors", 12 * kTick},  {"sweep", 21 * kTick},  {"needle", 12 * kTick},
    // A bell rings out over what follows (the next bubble's is another bell).
    {"chime", 60 * kTick},
};

double longestFor(const std::string& name) {
  for (const auto& [prefix, seconds] : kLongest)
    if (name.rfind(prefix, 0) == 0) return seconds;
  ADD_FAILURE() << name << " goes with no known effect";
  return 0;
}

using measure::decibels;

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
  const Samples& sound(const std::string& name, int take = 0) const {
    const int i = soundIndex(name);
    EXPECT_GE(i, 0) << name;
    return bank[static_cast<std::size_t>(std::max(i, 0))].at(static_cast<std::size_t>(take));
  }
  const Bank& bank;

 private:
  static const Bank& sharedBank() {
    static const Bank made = makeSoundBank();
    return made;
  }
};

TEST_F(SoundBank, EverySoundIsMasteredToItsLoudnessWithoutClippingAndFitsItsEffect) {
  ASSERT_EQ(bank.size(), soundRecipes().size());
  std::set<std::string> names;
  for (std::size_t i = 0; i < bank.size(); ++i) {
    const SoundRecipe& r = soundRecipes()[i];
    ASSERT_EQ(bank[i].size(), static_cast<std::size_t>(r.takes)) << r.name;
    EXPECT_TRUE(names.insert(r.name).second) << "named twice";
    EXPECT_LE(r.seconds, longestFor(r.name) + 1e-9) << "outlasts its effect";
    for (std::size_t t = 0; t < bank[i].size(); ++t) {
      const Samples& s = bank[i][t];
      SCOPED_TRACE(std::string(r.name) + " take " + std::to_string(t + 1));
      EXPECT_EQ(s.size(), static_cast<std::size_t>(std::lround(r.seconds * kSampleRate)));
      for (float v : s) ASSERT_TRUE(std::isfinite(v));
      EXPECT_NEAR(decibels(momentaryLoudness(s)), decibels(r.loudness), 0.5);
      EXPECT_LE(peakLevel(s), kPeakCeiling);
      // Heard within 5 ms, so it lands with its effect; it begins and ends below -40 dBFS,
      // so no start or end is a jump.
      EXPECT_GT(peakLevel(std::span(s).first(kSampleRate / 200)), 0.01);
      EXPECT_LT(std::fabs(s.back()), 1e-3);
      EXPECT_LT(std::fabs(s.front()), 1e-3) << "starts on a jump";
    }
  }
}

TEST_F(SoundBank, TheSameRecipeGivesTheSameSamplesAndEachTakeIsItsOwn) {
  for (std::size_t i = 0; i < bank.size(); ++i)
    for (std::size_t t = 0; t < bank[i].size(); ++t) {
      EXPECT_EQ(synthesise(soundRecipes()[i], static_cast<int>(t)), bank[i][t]) << soundRecipes()[i].name;
      if (t > 0) {
        EXPECT_NE(bank[i][t], bank[i][0]) << soundRecipes()[i].name << " take " << t + 1;
      }
    }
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
  EXPECT_GT(crossingRate(sound("tickmonth"), 0.0, 0.01), 1000) << "the ratchet is bright";
}

// What a phone's speaker can carry and what a person hears as paper: the share of each
// sound's energy in the bands that matter.
TEST_F(SoundBank, EachSoundKeepsToTheBandItIsHeardIn) {
  struct Band {
    const char* sound;
    double lowHz, highHz;
    double atLeast, atMost;
  };
  const Band kBands[] = {
      {"flip", 1000, 5000, 0.5, 1},   // most of a page turn rustles between 1 and 5 kHz ...
      {"flip", 6000, 24000, 0, 0.3},  // ... and it is no hiss
      {"doors", 200, 24000, 0.4, 1},  // the doors are heard above a small speaker's floor
  };
  for (const Band& b : kBands)
    EXPECT_THAT(measure::bandShare(sound(b.sound), b.lowHz, b.highHz),
                ::testing::AllOf(::testing::Ge(b.atLeast), ::testing::Le(b.atMost)))
        << b.sound << " between " << b.lowHz << " and " << b.highHz << " Hz";
}

// The reveal is one piece: the count-down ticks sit 6 dB or more under every sweep, by their
// loudest 50 ms and by their peaks, and the bells ring out to near silence.
TEST_F(SoundBank, TheCountDownSitsUnderTheSweepAndTheBellsRingOut) {
  for (int t = 0; t < soundRecipes()[static_cast<std::size_t>(soundIndex("tickcount"))].takes; ++t) {
    const Samples& tick = sound("tickcount", t);
    for (int tens = 3; tens <= 9; ++tens) {
      const Samples& sweep = sound("sweep" + std::to_string(tens));
      EXPECT_LE(measure::loudestDb(tick, 0.05), measure::loudestDb(sweep, 0.05) - 6) << "sweep" << tens;
      EXPECT_LE(measure::peakDb(tick), measure::peakDb(sweep) - 6) << "sweep" << tens;
    }
  }
  for (int b = 1; b <= 4; ++b) {
    const Samples& chime = sound("chime" + std::to_string(b));
    const std::span<const float> last(chime.end() - kSampleRate / 20, chime.end());
    EXPECT_LE(measure::rmsDb(last), measure::loudestDb(chime, 0.05) - 40) << "chime" << b << " is cut, not rung out";
  }
}

// The dials, the drum and the count-down each have a tick of their own.
TEST_F(SoundBank, EachRatchetHasATickOfItsOwn) {
  const char* kTicks[] = {"tickmonth", "tickday", "tickyear", "tickcount"};
  for (std::size_t i = 0; i < std::size(kTicks); ++i)
    for (std::size_t j = i + 1; j < std::size(kTicks); ++j) {
      const char *a = kTicks[i], *b = kTicks[j];
      const double highA = measure::bandShare(sound(a), 2000, 24000), highB = measure::bandShare(sound(b), 2000, 24000);
      const double pitchA = crossingRate(sound(a), 0, 0.01), pitchB = crossingRate(sound(b), 0, 0.01);
      EXPECT_TRUE(std::fabs(highA - highB) > 0.05 || std::fabs(pitchA - pitchB) > 0.1 * std::max(pitchA, pitchB))
          << a << " and " << b << " sound alike: bright share " << highA << " / " << highB << ", pitch " << pitchA
          << " / " << pitchB;
    }
}

TEST(SoundNames, UnknownNamesHaveNoIndex) {
  EXPECT_EQ(soundIndex(""), -1);
  EXPECT_EQ(soundIndex("sweep10"), -1);
  EXPECT_EQ(soundIndex("Button"), -1);
  EXPECT_EQ(soundIndex("button"), 0);
}

}  // namespace
}  // namespace md::sound
