#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/sound/sound_mixer.h"

namespace md::sound {
namespace {

std::vector<float> mixed(Mixer& m, std::size_t n) {
  std::vector<float> out(n, 99.0f);
  m.mix(out);
  return out;
}

const int kTick = soundIndex("tickmonth");
const int kButton = soundIndex("button");
const int kClick = soundIndex("click");
const int kFail = soundIndex("fail");

// Made-up sounds under the real recipes' indices, so that their voice limits apply: every
// take of sound k holds 0.01 (k + 1) at every sample. A level that never moves shows any
// jump the mixer itself makes.
Bank bankOfRecipeSize(std::size_t length) {
  Bank bank;
  for (std::size_t i = 0; i < soundRecipes().size(); ++i)
    bank.emplace_back(static_cast<std::size_t>(soundRecipes()[i].takes), Samples(length, 0.01f * static_cast<float>(i + 1)));
  return bank;
}

// The largest step between neighbouring samples.
float largestStep(const std::vector<float>& out) {
  float step = 0;
  for (std::size_t i = 1; i < out.size(); ++i) step = std::max(step, std::fabs(out[i] - out[i - 1]));
  return step;
}

constexpr float kMinus40dB = 0.01f;

TEST(SoundMixer, PlaysAVoiceToItsEndAndThenIsSilent) {
  const Bank bank = bankOfRecipeSize(100);
  Mixer m(bank);
  EXPECT_EQ(mixed(m, 10), std::vector<float>(10, 0.0f)) << "silent before any start";
  m.start(kButton);
  const std::vector<float> out = mixed(m, 150);
  for (std::size_t i = 0; i < 150; ++i)
    ASSERT_FLOAT_EQ(out[i], i < 100 ? bank[kButton][0][0] * Mixer::kMasterGain : 0.0f) << i;
  EXPECT_EQ(m.voicesSounding(), 0);
}

TEST(SoundMixer, SoundsStartedTogetherAreHeardTogetherFromTheFirstSample) {
  const Bank bank = bankOfRecipeSize(100);
  Mixer m(bank);
  m.start(kButton);
  m.start(kClick);
  const std::vector<float> out = mixed(m, 1);
  EXPECT_FLOAT_EQ(out[0], (bank[kButton][0][0] + bank[kClick][0][0]) * Mixer::kMasterGain);
}

TEST(SoundMixer, AStopFadesTheSoundOutOverFortyMillisecondsWithoutAJump) {
  static_assert(Mixer::kCutSamples >= kSampleRate * 30 / 1000, "a cut shorter than 30 ms is heard");
  const Bank bank = bankOfRecipeSize(10000);
  Mixer m(bank);
  m.start(kButton);
  m.start(kClick);
  mixed(m, 100);
  m.stop(kButton);
  const std::vector<float> out = mixed(m, Mixer::kCutSamples + 200);
  const float clickAlone = bank[kClick][0][0] * Mixer::kMasterGain;
  for (std::size_t i = 1; i < Mixer::kCutSamples; ++i) ASSERT_LT(out[i], out[i - 1]) << "fades at " << i;
  for (std::size_t i = Mixer::kCutSamples; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], clickAlone) << i;
  EXPECT_LT(largestStep(out), kMinus40dB / 10);
  EXPECT_EQ(m.voicesSounding(), 1) << "the other sound plays on";
  m.stop(kTick);  // not sounding: nothing happens
  EXPECT_EQ(m.voicesSounding(), 1);
}

// A second press of a sound that allows one voice: the first fades out under the second
// instead of being cut off, so the restart makes no click.
TEST(SoundMixer, ARestartFadesTheOldVoiceUnderTheNewOne) {
  const Bank bank = bankOfRecipeSize(20000);
  Mixer m(bank);
  m.start(kFail);
  mixed(m, 500);
  const float one = bank[kFail][0][0] * Mixer::kMasterGain;
  m.start(kFail);
  const std::vector<float> out = mixed(m, Mixer::kCutSamples + 100);
  EXPECT_NEAR(out[0], 2 * one, 1e-6) << "both are heard at the restart";
  EXPECT_LT(largestStep(out), kMinus40dB / 10) << "no jump at the restart";
  EXPECT_FLOAT_EQ(out.back(), one) << "then the new one alone";
  EXPECT_EQ(m.voicesSounding(), 1);
}

TEST(SoundMixer, AFastSpinNeverPilesUpAndNoStartCutsAVoice) {
  const Bank bank = bankOfRecipeSize(4000);
  Mixer m(bank);
  const int limit = soundRecipes()[static_cast<std::size_t>(kTick)].maxVoices;
  std::vector<float> out;
  for (int i = 0; i < 50; ++i) {
    m.start(kTick);
    const std::vector<float> some = mixed(m, 37);
    out.insert(out.end(), some.begin(), some.end());
  }
  EXPECT_EQ(m.voicesSounding(), limit);
  // Every other sound at once still fits the voices there are, and the sum never clips.
  for (std::size_t s = 0; s < bank.size(); ++s) m.start(static_cast<int>(s));
  EXPECT_LE(m.voicesSounding(), Mixer::kMaxVoices);
  for (float v : mixed(m, 4000)) ASSERT_LE(std::fabs(v), 1.0f);
}

TEST(SoundMixer, ANewStartTakesOverTheOldestVoiceOfItsSound) {
  const Bank bank = bankOfRecipeSize(300);
  Mixer m(bank);
  m.start(kButton);  // one voice at most
  mixed(m, 200);
  m.start(kButton);
  // The restarted press runs its full length from here, not the old one's last 100.
  const std::vector<float> out = mixed(m, 300);
  EXPECT_GT(out[299], 0.0f);
  EXPECT_EQ(m.voicesSounding(), 0);
}

// The takes of a sound come from the mixer's own seeded generator: a run of ticks is never
// one sample repeated, and the same starts give the same takes.
TEST(SoundMixer, TakesVaryFromStartToStartAndRepeatFromRunToRun) {
  const Bank bank = bankOfRecipeSize(10);
  Mixer a(bank), b(bank);
  std::vector<int> takes;
  for (int i = 0; i < 20; ++i) {
    takes.push_back(a.start(kTick));
    EXPECT_EQ(b.start(kTick), takes.back()) << "start " << i;
  }
  std::sort(takes.begin(), takes.end());
  EXPECT_EQ(std::unique(takes.begin(), takes.end()) - takes.begin(), soundRecipes()[static_cast<std::size_t>(kTick)].takes);
  EXPECT_EQ(a.start(soundIndex("fail")), 0) << "a sound of one take";
}

TEST(SoundMixer, IndicesOutsideTheBankAreIgnored) {
  const Bank bank(1, std::vector<Samples>(1, Samples(10, 0.5f)));
  Mixer m(bank);
  EXPECT_EQ(m.start(-1), -1);
  EXPECT_EQ(m.start(1), -1);
  EXPECT_EQ(m.voicesSounding(), 0);
}

}  // namespace
}  // namespace md::sound
