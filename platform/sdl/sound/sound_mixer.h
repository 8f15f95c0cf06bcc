#pragma once
// Mixes the sounds the app started into one mono stream. It knows no device: the audio
// callback (or a test, or the replay's recorder) asks it for the next samples. Starting
// and stopping only change the list of voices; nothing here allocates once it is made.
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
  // Voices that may sound at full level at once ...
  static constexpr int kMaxVoices = 16;
  // ... and room beside them for voices still fading out, so that a start never cuts one.
  static constexpr int kSlots = kMaxVoices + 8;
  // A stopped or taken-over voice fades out over this many samples (40 ms): shorter cuts
  // are heard as a crack or as a bell chopped off.
  static constexpr int kCutSamples = sound::kSampleRate / 25;

  // The bank is not copied: it must outlive the mixer.
  explicit Mixer(const Bank& bank);

  // Starts sound `index` at the next sample mixed, in one of its takes chosen by the
  // mixer's own seeded generator (the same starts give the same takes), and returns the
  // take, or -1 for an index outside the bank. A sound at its own voice limit fades out its
  // oldest voice; when every voice sounds, the oldest of all fades out.
  int start(int index);
  // Fades out every voice of sound `index`.
  void stop(int index);
  // Adds the next out.size() samples of every voice into out (which is cleared first).
  void mix(std::span<float> out);

  // Voices heard at full level (not fading).
  int voicesSounding() const;

 private:
  struct Voice {
    int sound = -1;  // -1: free
    int take = 0;
    std::size_t at = 0;
    int cut = -1;    // samples left of the fade after a stop; -1: not stopped
    std::uint64_t started = 0;
  };
  Voice* freeSlot();
  int nextTake(int count);

  const Bank& bank_;
  std::array<Voice, kSlots> voices_{};
  std::uint64_t starts_ = 0;
  std::uint32_t random_ = 0x2545F491u;
};

}  // namespace md::sound
