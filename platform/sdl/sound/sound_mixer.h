#pragma once
// Mixes the sounds the app started into one mono stream. It knows no device: the audio
// callback (or a test) asks it for the next samples. Starting and stopping only change
// the list of voices; nothing here allocates once it is made.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/sdl/sound/sound_bank.h"

namespace md::sound {

class Mixer {
 public:
  // A sum of voices is scaled by this before it is clamped to -1 .. 1.
  static constexpr float kMasterGain = 0.6f;
  static constexpr int kMaxVoices = 8;
  // A stopped voice fades out over this many samples (1 ms), so a cut does not crack.
  static constexpr int kCutSamples = 48;

  // The bank is not copied: it must outlive the mixer.
  explicit Mixer(const std::vector<Samples>& bank);

  // Starts sound `index` at the next sample mixed. A sound at its own voice limit takes
  // over its oldest voice; when every voice sounds, the oldest of all gives way.
  void start(int index);
  // Fades out every voice of sound `index`.
  void stop(int index);
  // Adds the next out.size() samples of every voice into out (which is cleared first).
  void mix(std::span<float> out);

  int voicesSounding() const;

 private:
  struct Voice {
    int sound = -1;  // -1: free
    std::size_t at = 0;
    int cut = -1;    // samples left of the fade after a stop; -1: not stopped
    std::uint64_t started = 0;
  };
  Voice* voiceFor(int index);

  const std::vector<Samples>& bank_;
  std::array<Voice, kMaxVoices> voices_{};
  std::uint64_t starts_ = 0;
};

}  // namespace md::sound
