#pragma once
// The app's sounds, synthesised here from small recipes: no recording comes from
// elsewhere, and a recipe gives the same samples at every run (its noise is seeded). Every
// sound is mastered to one loudness with headroom left for mixing.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace md::sound {

inline constexpr int kSampleRate = 48000;
// The loudest 20 ms of every sound has this RMS level (about -15 dBFS) ...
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
};

std::span<const SoundRecipe> soundRecipes();
// The recipe's index, or -1 for a name the bank does not hold.
int soundIndex(std::string_view name);

// One sound, raw from its recipe and then mastered.
Samples synthesise(const SoundRecipe& recipe);
// Every sound, in the order of soundRecipes().
std::vector<Samples> makeSoundBank();

// The loudest RMS over sliding windows of kLoudnessWindowSeconds (the whole sound when shorter).
double momentaryLoudness(std::span<const float> s);
double peakLevel(std::span<const float> s);

}  // namespace md::sound
