#include "platform/sdl/sound/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace md::sound {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kRate = kSampleRate;

// Seeded white noise, -1 .. 1.
struct Noise {
  std::uint32_t state;
  double next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state / 2147483648.0 - 1;
  }
};

// A one-pole low-pass; the high-pass is what it takes away.
struct LowPass {
  double a, y = 0;
  explicit LowPass(double cutoff) : a(1 - std::exp(-kTwoPi * cutoff / kRate)) {}
  double operator()(double x) { return y += a * (x - y); }
};

// A second-order section (the usual audio-cookbook forms): steeper than the one-pole
// filters, for sounds that must keep to a band.
struct Biquad {
  double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  enum class Kind { LowPass, HighPass, BandPass };
  Biquad(Kind kind, double f, double q) {
    const double w = kTwoPi * f / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    switch (kind) {
      case Kind::LowPass: b0 = b2 = (1 - c) / 2; b1 = 1 - c; break;
      case Kind::HighPass: b0 = b2 = (1 + c) / 2; b1 = -(1 + c); break;
      case Kind::BandPass: b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    b0 /= a0;
    b1 /= a0;
    b2 /= a0;
    a1 = -2 * c / a0;
    a2 = (1 - alpha) / a0;
  }
  double operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = std::exchange(x1, x);
    y2 = std::exchange(y1, y);
    return y;
  }
};
using Kind = Biquad::Kind;

double seconds(std::size_t i) { return static_cast<double>(i) / kRate; }

// A sine that dies away at its own pace, run by rotating a phasor: a sample costs a few
// multiplications rather than a sine and an exponential.
struct Ring {
  double c = 1, s = 0, cw, sw, amp, fall;
  Ring(double f, double level, double tau = INFINITY)
      : cw(std::cos(kTwoPi * f / kRate)), sw(std::sin(kTwoPi * f / kRate)), amp(level),
        fall(std::isinf(tau) ? 1 : std::exp(-1 / (tau * kRate))) {}
  double next() {
    const double v = amp * s;
    const double nc = c * cw - s * sw;
    s = s * cw + c * sw;
    c = nc;
    amp *= fall;
    return v;
  }
};

// exp(-t / tau), one sample at a time.
struct Decay {
  double v = 1, k;
  explicit Decay(double tau) : k(std::exp(-1 / (tau * kRate))) {}
  double next() { return std::exchange(v, v * k); }
};

// A struck partial: frequency, level, decay time.
struct Partial {
  double f, level, tau;
};

struct Partials {
  std::vector<Ring> rings;
  Partials(std::span<const Partial> ps, double scale = 1) {
    for (const Partial& p : ps) rings.emplace_back(p.f * scale, p.level, p.tau);
  }
  double next() {
    double v = 0;
    for (Ring& r : rings) v += r.next();
    return v;
  }
};

// The brass button: a dull thump under a few inharmonic, quickly dying metal partials.
// `pitch` scales them, so that each take is a slightly other button.
void brassPress(Samples& out, std::uint32_t seed, double pitch) {
  constexpr Partial kMetal[] = {{640, 1, 0.05}, {1530, 0.6, 0.035}, {2460, 0.35, 0.025}, {3710, 0.2, 0.018}};
  Partials metal(kMetal, pitch);
  Ring thump(180 * pitch, 0.6, 0.025);
  Decay knockFall(0.0015);
  Noise noise{seed};
  LowPass body(900);
  for (float& o : out) {
    const double n = noise.next();
    const double knock = (n - body(n)) * knockFall.next();
    o = static_cast<float>(thump.next() + metal.next() + 0.5 * knock);
  }
}

// A soft click: a dull puff of noise and a faint high ping.
void softClick(Samples& out, std::uint32_t seed, double pitch) {
  Noise noise{seed};
  LowPass dull(3000);
  Decay puff(0.002);
  Ring ping(1800 * pitch, 0.5, 0.006);
  for (float& o : out) o = static_cast<float>(dull(noise.next()) * puff.next() + ping.next());
}

// One ratchet tooth of the dials: a very short tap and two rings of the pawl. The day dial
// is the smaller wheel, so its pawl rings higher.
void ratchetTick(Samples& out, std::uint32_t seed, double pitch) {
  constexpr Partial kPawl[] = {{3300, 0.7, 0.004}, {1150, 0.5, 0.007}};
  Partials pawl(kPawl, pitch);
  Noise noise{seed};
  Decay tap(0.0006);
  for (float& o : out) o = static_cast<float>(noise.next() * tap.next() + pawl.next());
}

// A tooth of the year drum: a duller, woodier knock with a low body.
void drumTick(Samples& out, std::uint32_t seed, double pitch) {
  constexpr Partial kBody[] = {{620, 1, 0.012}, {1480, 0.45, 0.006}, {2650, 0.15, 0.003}};
  Partials body(kBody, pitch);
  Noise noise{seed};
  Biquad dull(Kind::LowPass, 2500, 0.7);
  Decay tap(0.0012);
  for (float& o : out) o = static_cast<float>(0.8 * dull(noise.next()) * tap.next() + body.next());
}

// The count-down's step: a soft, low tock, band-limited so that it stays under the sweep.
void countTick(Samples& out, std::uint32_t seed, double pitch) {
  constexpr Partial kTock[] = {{880, 1, 0.008}, {2050, 0.3, 0.004}};
  Partials tock(kTock, pitch);
  Noise noise{seed};
  Biquad dull(Kind::LowPass, 1800, 0.7);
  Decay tap(0.001);
  for (float& o : out) o = static_cast<float>(0.25 * dull(noise.next()) * tap.next() + tock.next());
}

// A low "no": two soft square-ish notes, the second lower and longer.
void lowNo(Samples& out, std::uint32_t, double) {
  struct Note {
    double start, end, f;
  };
  constexpr Note kNotes[] = {{0.0, 0.14, 185}, {0.17, 0.37, 139}};
  Samples raw(out.size(), 0.0f);
  for (const Note& n : kNotes) {
    const Partial odd[] = {{n.f, 1, INFINITY}, {3 * n.f, 0.3, INFINITY}, {5 * n.f, 0.12, INFINITY}};
    Partials note(odd);
    const auto from = static_cast<std::size_t>(n.start * kRate);
    const auto to = std::min(out.size(), static_cast<std::size_t>(n.end * kRate));
    for (std::size_t i = from; i < to; ++i) {
      const double u = seconds(i - from), left = n.end - seconds(i);
      raw[i] += static_cast<float>(std::min({1.0, u / 0.008, left / 0.03}) * note.next());
    }
  }
  LowPass soften(1400);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(soften(raw[i]));
}

// A paper page turning: noise kept to the band where paper rustles (about 1 to 5 kHz, the
// top rolled off steeply so that it is no hiss), swelling and fading with a flutter, and a
// few crackles of the sheet in the same band.
void paperFlip(Samples& out, std::uint32_t seed, double) {
  Noise noise{seed};
  Biquad floor(Kind::HighPass, 1000, 0.7), roof1(Kind::LowPass, 3800, 0.7), roof2(Kind::LowPass, 3800, 0.7);
  Biquad crackleBand(Kind::BandPass, 2400, 1.2);
  Ring flutter(35, 0.6);
  const double length = seconds(out.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = seconds(i);
    const double band = roof2(roof1(floor(noise.next())));
    const double left = 1 - t / length;
    const double swell = std::min(1.0, t / 0.04) * left * std::sqrt(left);
    const double crackle = crackleBand(noise.next() > 0.995 ? 6 * noise.next() : 0);
    out[i] = static_cast<float>(swell * (band * (1 + flutter.next()) + crackle));
  }
}

// The doors sliding: leaves rolling on their track (a mid-band rumble that flutters with
// the rollers), over a low hum with its overtones, faded in and out. A phone's speaker
// plays little under 200 Hz, so most of it lies above.
void doorSlide(Samples& out, std::uint32_t seed, double) {
  Noise noise{seed};
  Biquad roll(Kind::BandPass, 520, 0.9), rollTop(Kind::LowPass, 1600, 0.7);
  LowPass low1(260), low2(260);
  Ring roller(14, 0.45), waver(3, 0.3);
  constexpr Partial kHum[] = {{110, 0.35, INFINITY}, {220, 0.3, INFINITY}, {330, 0.18, INFINITY}};
  Partials hum(kHum);
  const double length = seconds(out.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = seconds(i);
    const double n = noise.next();
    const double rolling = rollTop(roll(n)) * (1 + roller.next());
    const double rumble = low2(low1(n));
    const double env = std::min({1.0, t / 0.06, (length - t) / 0.12});
    out[i] = static_cast<float>(env * (3 * rolling + 2 * rumble + hum.next() * (1 + waver.next())));
  }
}

// The needle's sweep: a tone gliding up from 220 Hz, the higher the score the further. Its
// phasor turns by a growing angle; the angle's sine and cosine come from short series
// (exact to 1e-9 at these pitches) and the phasor is set back to length 1 now and then.
void needleSweep(Samples& out, std::uint32_t, double score) {
  const double length = seconds(out.size());
  const double from = 220, to = 220 * std::pow(2, score / 40);
  const double glide = std::pow(to / from, 1 / static_cast<double>(out.size()));
  Ring vibrato(6, 0.004);
  double f = from, c = 1, s = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = seconds(i);
    const double w = kTwoPi * f * (1 + vibrato.next()) / kRate, w2 = w * w;
    const double cw = 1 - w2 / 2 * (1 - w2 / 12 * (1 - w2 / 30)), sw = w * (1 - w2 / 6 * (1 - w2 / 20 * (1 - w2 / 42)));
    const double nc = c * cw - s * sw;
    s = s * cw + c * sw;
    c = nc;
    if (i % 256 == 255) {
      const double norm = std::hypot(c, s);
      c /= norm;
      s /= norm;
    }
    f *= glide;
    const double env = std::min({1.0, t / 0.02, (length - t) / 0.04}) * (0.7 + 0.3 * t / length);
    // sin 2x = 2 sin x cos x, sin 3x = 3 sin x - 4 sin^3 x
    out[i] = static_cast<float>(env * (s + 0.3 * 2 * s * c + 0.15 * (3 * s - 4 * s * s * s)));
  }
}

// The needle coming to rest on its stop: a low knock and a short brass clack.
void needleStop(Samples& out, std::uint32_t seed, double) {
  constexpr Partial kClack[] = {{1250, 1, 0.03}, {2900, 0.5, 0.015}, {4100, 0.25, 0.01}};
  Partials clack(kClack);
  Ring knock(240, 0.8, 0.04);
  Noise noise{seed};
  Biquad tapBand(Kind::BandPass, 1800, 0.8);
  Decay tap(0.0015);
  for (float& o : out) o = static_cast<float>(knock.next() + clack.next() + 2 * tapBand(noise.next()) * tap.next());
}

// A small bell: inharmonic partials dying at their own pace, rung out to silence.
void bubbleChime(Samples& out, std::uint32_t, double pitch) {
  constexpr Partial kBell[] = {{1, 1, 0.4}, {2.76, 0.45, 0.2}, {5.4, 0.25, 0.1}, {8.93, 0.1, 0.06}};
  Partials bell(kBell, pitch);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(std::min(1.0, seconds(i) / 0.002) * bell.next());
}

// Score bands of the sweep: "sweep3" for the thirties ... "sweep9" for the nineties; each
// glides to the middle of its band.
constexpr double kSweepSeconds = 0.7;  // the needle's 21 display steps
// A bell rings out over whatever follows: its fundamental is 40 dB down by then.
constexpr double kChimeSeconds = 2.0;
// The count-down ticks stay well under the sweep, which carries the suspense.
constexpr double kCountLoudness = kTargetLoudness * 0.17;

const SoundRecipe kRecipes[] = {
    {"button", 0.16, 1, brassPress, 1, kTargetLoudness, 3},
    {"click", 0.05, 1, softClick, 1, kTargetLoudness, 3},
    {"fail", 0.38, 1, lowNo, 0},
    {"tickmonth", 0.03, 3, ratchetTick, 1, kTargetLoudness, 4},
    {"tickday", 0.03, 3, ratchetTick, 1.22, kTargetLoudness, 4},
    {"tickyear", 0.03, 3, drumTick, 1, kTargetLoudness, 4},
    {"tickcount", 0.03, 3, countTick, 1, kCountLoudness, 4},
    {"flip", 0.22, 1, paperFlip, 0},
    {"doors", 0.4, 1, doorSlide, 0},
    {"sweep3", kSweepSeconds, 1, needleSweep, 35},
    {"sweep4", kSweepSeconds, 1, needleSweep, 45},
    {"sweep5", kSweepSeconds, 1, needleSweep, 55},
    {"sweep6", kSweepSeconds, 1, needleSweep, 65},
    {"sweep7", kSweepSeconds, 1, needleSweep, 75},
    {"sweep8", kSweepSeconds, 1, needleSweep, 85},
    {"sweep9", kSweepSeconds, 1, needleSweep, 95},
    {"needle", 0.3, 1, needleStop, 0, kTargetLoudness * 0.8},
    // The four bubbles climb a major arpeggio (G5, B5, D6, G6).
    {"chime1", kChimeSeconds, 1, bubbleChime, 784},
    {"chime2", kChimeSeconds, 1, bubbleChime, 988},
    {"chime3", kChimeSeconds, 1, bubbleChime, 1175},
    {"chime4", kChimeSeconds, 1, bubbleChime, 1568},
};

// A take's pitch beside the first take's: within about half a semitone.
constexpr double kTakePitch[] = {1, 0.97, 1.03, 0.985, 1.015};

// Short ramps at both ends, so no sound starts or ends on a jump.
void rampEnds(Samples& s) {
  const std::size_t in = std::min<std::size_t>(s.size(), 12), out = std::min<std::size_t>(s.size(), 240);
  for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
  for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

void scale(Samples& s, double gain) {
  for (float& v : s) v = static_cast<float>(v * gain);
}

// Brings the loudest moment to the target; where that leaves peaks above the ceiling, a
// soft limiter rounds them off and the level is set again.
void master(Samples& s, double loudness) {
  for (int pass = 0; pass < 4; ++pass) {
    const double loud = momentaryLoudness(s);
    if (loud <= 0) return;
    scale(s, loudness / loud);
    if (peakLevel(s) <= kPeakCeiling) return;
    for (float& v : s) v = static_cast<float>(kPeakCeiling * std::tanh(v / kPeakCeiling));
  }
  const double peak = peakLevel(s);
  if (peak > kPeakCeiling) scale(s, kPeakCeiling / peak);
}

}  // namespace

std::span<const SoundRecipe> soundRecipes() { return kRecipes; }

int soundIndex(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kRecipes); ++i)
    if (name == kRecipes[i].name) return static_cast<int>(i);
  return -1;
}

Samples synthesise(const SoundRecipe& recipe, int take) {
  Samples s(static_cast<std::size_t>(std::lround(recipe.seconds * kRate)), 0.0f);
  // Each sound's noise has its own seed, taken from its place in the table and the take.
  const auto place = static_cast<std::uint32_t>(&recipe - kRecipes + 1);
  const auto seed = static_cast<std::uint32_t>(0x9E3779B9u * place + 0x85EBCA6Bu * static_cast<std::uint32_t>(take));
  const double param = recipe.takes > 1 ? recipe.param * kTakePitch[static_cast<std::size_t>(take) % std::size(kTakePitch)] : recipe.param;
  recipe.synth(s, seed, param);
  rampEnds(s);
  master(s, recipe.loudness);
  return s;
}

Bank makeSoundBank() {
  Bank bank;
  bank.reserve(std::size(kRecipes));
  for (const SoundRecipe& r : kRecipes) {
    std::vector<Samples>& takes = bank.emplace_back();
    for (int t = 0; t < r.takes; ++t) takes.push_back(synthesise(r, t));
  }
  return bank;
}

double momentaryLoudness(std::span<const float> s, double windowSeconds) {
  if (s.empty()) return 0;
  const std::size_t w = std::min<std::size_t>(s.size(), static_cast<std::size_t>(windowSeconds * kRate));
  double sum = 0, best = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    sum += static_cast<double>(s[i]) * s[i];
    if (i >= w) sum -= static_cast<double>(s[i - w]) * s[i - w];
    if (i + 1 >= w) best = std::max(best, sum);
  }
  return std::sqrt(std::max(0.0, best) / static_cast<double>(w));
}

double peakLevel(std::span<const float> s) {
  double peak = 0;
  for (float v : s) peak = std::max(peak, static_cast<double>(std::fabs(v)));
  return peak;
}

}  // namespace md::sound
