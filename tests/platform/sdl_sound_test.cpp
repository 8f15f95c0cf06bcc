#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <SDL.h>

#include "platform/sdl/sound/sdl_sound.h"

namespace md::sdl {
namespace {

struct CollectingLog : DebugLog {
  void line(const std::string& text) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

// Each test picks SDL's audio driver for its own process (CTest runs every test alone).
void useAudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }

TEST(SdlSound, WithNoAudioDeviceTheAppIsSilentAndSaysSoOnce) {
  useAudioDriver("no-such-driver");
  CollectingLog log;
  {
    SdlSound sound(log);
    EXPECT_FALSE(sound.ok());
    for (int i = 0; i < 10; ++i) {
      sound.play("button");
      sound.stop("button");
    }
  }
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("silent"), std::string::npos) << log.lines[0];
}

std::vector<float> floatsIn(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<float> out;
  for (float v; in.read(reinterpret_cast<char*>(&v), sizeof v);) out.push_back(v);
  return out;
}

// Through SDL's disk driver, which writes what the device would play to a file: a press
// started from the app's side comes out whole, at the mixer's gain, and nothing else does.
TEST(SdlSound, APressComesOutOfTheDeviceWhole) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("matchdial-audio-" + std::to_string(getpid()) + ".raw");
  useAudioDriver("disk");
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  CollectingLog log;
  const sound::Bank bank = sound::makeSoundBank();
  // The mixer's first start takes the first of the takes its generator picks.
  sound::Mixer picker(bank);
  const int take = picker.start(sound::soundIndex("button"));
  const sound::Samples& press = bank[static_cast<std::size_t>(sound::soundIndex("button"))][static_cast<std::size_t>(take)];
  std::vector<float> heard;
  {
    SdlSound sound(log);
    ASSERT_TRUE(sound.ok()) << (log.lines.empty() ? "" : log.lines[0]);
    sound.play("button");
    sound.play("no-such-sound");
    // The device plays in real time; wait (not time) for the press to have gone through.
    for (int wait = 0; wait < 500; ++wait) {
      heard = floatsIn(file);
      if (heard.size() > press.size() * 2) break;
      SDL_Delay(10);
    }
  }
  std::filesystem::remove(file);
  EXPECT_TRUE(log.lines.empty());
  ASSERT_GT(heard.size(), press.size() * 2) << "the device never played enough";
  // The press begins its own first non-zero samples before the first one heard.
  std::size_t lead = 0, at = 0;
  while (lead < press.size() && press[lead] == 0.0f) ++lead;
  while (at < heard.size() && heard[at] == 0.0f) ++at;
  ASSERT_GE(at, lead);
  at -= lead;
  ASSERT_LT(at + press.size(), heard.size()) << "the press was not heard";
  for (std::size_t i = 0; i < press.size(); ++i)
    ASSERT_FLOAT_EQ(heard[at + i], press[i] * sound::Mixer::kMasterGain) << "sample " << i;
  for (std::size_t i = at + press.size(); i < heard.size(); ++i) ASSERT_EQ(heard[i], 0.0f) << "sample " << i;
}

}  // namespace
}  // namespace md::sdl
