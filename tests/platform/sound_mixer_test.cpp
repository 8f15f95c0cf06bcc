#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/sound/sound_mixer.h"

namespace md::sound {
namespace {

std::vector<float> mixed(Mixer& m, std::size_t n) {
  std::vector<float> out(n, 99.0f);
  m.mix(out);
  return out;
}

const int kTick = soundIndex("tick");
const int kButton = soundIndex("button");
const int kClick = soundIndex("click");

// Made-up sounds under the real recipes' indices, so that their voice limits apply:
// sound k holds 0.01 (k + 1) at every sample.
std::vector<Samples> bankOfRecipeSize(std::size_t length) {
  std::vector<Samples> bank(soundRecipes().size(), Samples(length, 0.0f));
  for (std::size_t i = 0; i < bank.size(); ++i) std::fill(bank[i].begin(), bank[i].end(), 0.01f * (i + 1));
  return bank;
}

TEST(SoundMixer, PlaysAVoiceToItsEndAndThenIsSilent) {
  const std::vector<Samples> bank = bankOfRecipeSize(100);
  Mixer m(bank);
  EXPECT_EQ(mixed(m, 10), std::vector<float>(10, 0.0f)) << "silent before any start";
  m.start(kButton);
  const std::vector<float> out = mixed(m, 150);
  for (std::size_t i = 0; i < 150; ++i)
    ASSERT_FLOAT_EQ(out[i], i < 100 ? bank[kButton][0] * Mixer::kMasterGain : 0.0f) << i;
  EXPECT_EQ(m.voicesSounding(), 0);
}

TEST(SoundMixer, SoundsStartedTogetherAreHeardTogetherFromTheFirstSample) {
  const std::vector<Samples> bank = bankOfRecipeSize(100);
  Mixer m(bank);
  m.start(kButton);
  m.start(kClick);
  const std::vector<float> out = mixed(m, 1);
  EXPECT_FLOAT_EQ(out[0], (bank[kButton][0] + bank[kClick][0]) * Mixer::kMasterGain);
}

TEST(SoundMixer, AStopFadesTheSoundOutWithinAMillisecond) {
  const std::vector<Samples> bank = bankOfRecipeSize(10000);
  Mixer m(bank);
  m.start(kButton);
  m.start(kClick);
  mixed(m, 100);
  m.stop(kButton);
  const std::vector<float> out = mixed(m, 200);
  const float clickAlone = bank[kClick][0] * Mixer::kMasterGain;
  for (std::size_t i = 1; i < Mixer::kCutSamples; ++i) EXPECT_LT(out[i], out[i - 1]) << "fades at " << i;
  for (std::size_t i = Mixer::kCutSamples; i < 200; ++i) ASSERT_FLOAT_EQ(out[i], clickAlone) << i;
  EXPECT_EQ(m.voicesSounding(), 1) << "the other sound plays on";
  m.stop(kTick);  // not sounding: nothing happens
  EXPECT_EQ(m.voicesSounding(), 1);
}

TEST(SoundMixer, AFastSpinNeverPilesUp) {
  const std::vector<Samples> bank = bankOfRecipeSize(1000);
  Mixer m(bank);
  const int limit = soundRecipes()[static_cast<std::size_t>(kTick)].maxVoices;
  for (int i = 0; i < 50; ++i) m.start(kTick);
  EXPECT_EQ(m.voicesSounding(), limit);
  // Every other sound at once still fits the voices there are, and the sum never clips.
  for (std::size_t s = 0; s < bank.size(); ++s) m.start(static_cast<int>(s));
  EXPECT_EQ(m.voicesSounding(), Mixer::kMaxVoices);
  for (float v : mixed(m, 1000)) ASSERT_LE(std::fabs(v), 1.0f);
}

TEST(SoundMixer, ANewStartTakesOverTheOldestVoiceOfItsSound) {
  const std::vector<Samples> bank = bankOfRecipeSize(300);
  Mixer m(bank);
  m.start(kButton);  // one voice at most
  mixed(m, 200);
  m.start(kButton);
  // The restarted press runs its full length from here, not the old one's last 100.
  const std::vector<float> out = mixed(m, 300);
  EXPECT_GT(out[299], 0.0f);
  EXPECT_EQ(m.voicesSounding(), 0);
}

TEST(SoundMixer, IndicesOutsideTheBankAreIgnored) {
  const std::vector<Samples> bank(1, Samples(10, 0.5f));
  Mixer m(bank);
  m.start(-1);
  m.start(1);
  EXPECT_EQ(m.voicesSounding(), 0);
}

}  // namespace
}  // namespace md::sound
