#pragma once
// The app's sounds, synthesised here from small recipes: no recording comes from
// elsewhere, and a recipe gives the same samples at every run (its noise is seeded). Every
// sound is mastered to its own loudness, with headroom left for mixing.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace md::sound {

inline constexpr int kSampleRate = 48000;
// The loudest 20 ms of most sounds has this RMS level (about -15 dBFS) ...
inline constexpr double kTargetLoudness = 0.18;
inline constexpr double kLoudnessWindowSeconds = 0.020;
// ... and no sample goes beyond this.
inline constexpr double kPeakCeiling = 0.9;

using Samples = std::vector<float>;  // mono, kSampleRate, -1 .. 1

struct SoundRecipe {
  const char* name;  // what the app asks for
  double seconds;
  // How many copies may sound at once; one more takes over the oldest.
  int maxVoices;
  void (*synth)(Samples& out, std::uint32_t seed, double param);
  double param;  // the recipe's own knob: a pitch, a score
  // The loudest 20 ms RMS it is mastered to: the count-down sits under the sweep.
  double loudness = kTargetLoudness;
  // Takes made with other noise and a slightly other pitch; the mixer picks one per start,
  // so that a run of ticks or presses is never one sample repeated.
  int takes = 1;
};

std::span<const SoundRecipe> soundRecipes();
// The recipe's index, or -1 for a name the bank does not hold.
int soundIndex(std::string_view name);

// One take of a sound, raw from its recipe and then mastered.
Samples synthesise(const SoundRecipe& recipe, int take = 0);

// Every take of every sound, in the order of soundRecipes().
using Bank = std::vector<std::vector<Samples>>;
Bank makeSoundBank();

// The loudest RMS over sliding windows (kLoudnessWindowSeconds by default; the whole sound
// when shorter).
double momentaryLoudness(std::span<const float> s, double windowSeconds = kLoudnessWindowSeconds);
double peakLevel(std::span<const float> s);

}  // namespace md::sound
