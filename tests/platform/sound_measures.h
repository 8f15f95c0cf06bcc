#pragma once
// What a sound designer reads off a sound: levels in dB, the share of its energy in a band.
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <span>
#include <vector>

#include "platform/sdl/sound/sound_bank.h"

namespace md::sound::measure {

inline double decibels(double level) { return 20 * std::log10(std::max(level, 1e-12)); }

// The share of the energy between `lowHz` and `highHz`, from the spectrum of the whole sound.
inline double bandShare(std::span<const float> s, double lowHz, double highHz) {
  std::size_t n = 1;
  while (n < s.size()) n *= 2;
  std::vector<std::complex<double>> x(n);
  std::copy(s.begin(), s.end(), x.begin());
  // An iterative radix-2 transform.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1;
      for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
        const auto a = x[i + k], b = x[i + k + len / 2] * wk;
        x[i + k] = a + b;
        x[i + k + len / 2] = a - b;
      }
    }
  }
  double in = 0, all = 0;
  for (std::size_t k = 1; k <= n / 2; ++k) {
    const double hz = static_cast<double>(k) * kSampleRate / static_cast<double>(n), e = std::norm(x[k]);
    all += e;
    if (hz >= lowHz && hz < highHz) in += e;
  }
  return all > 0 ? in / all : 0;
}

// The loudest RMS over `seconds`-long windows, in dB.
inline double loudestDb(std::span<const float> s, double seconds) { return decibels(momentaryLoudness(s, seconds)); }
inline double peakDb(std::span<const float> s) { return decibels(peakLevel(s)); }

// RMS of a stretch, in dB.
inline double rmsDb(std::span<const float> s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return decibels(s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size())));
}

}  // namespace md::sound::measure
