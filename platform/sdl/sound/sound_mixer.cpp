#include "platform/sdl/sound/sound_mixer.h"

#include <algorithm>

namespace md::sound {

Mixer::Mixer(const Bank& bank) : bank_(bank) {}

int Mixer::nextTake(int count) {
  if (count <= 1) return 0;
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  return static_cast<int>(random_ % static_cast<std::uint32_t>(count));
}

Mixer::Voice* Mixer::freeSlot() {
  Voice* nearlyDone = nullptr;
  for (Voice& v : voices_) {
    if (v.sound < 0) return &v;
    if (v.cut >= 0 && (!nearlyDone || v.cut < nearlyDone->cut)) nearlyDone = &v;
  }
  // Every slot holds a voice and many of them fade at once: the one closest to silence
  // gives way.
  return nearlyDone ? nearlyDone : &voices_[0];
}

int Mixer::start(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= bank_.size() || bank_[static_cast<std::size_t>(index)].empty())
    return -1;
  const int limit = static_cast<std::size_t>(index) < soundRecipes().size()
                        ? soundRecipes()[static_cast<std::size_t>(index)].maxVoices
                        : kMaxVoices;
  int own = 0, all = 0;
  Voice *oldestOwn = nullptr, *oldest = nullptr;
  for (Voice& v : voices_) {
    if (v.sound < 0 || v.cut >= 0) continue;
    ++all;
    if (!oldest || v.started < oldest->started) oldest = &v;
    if (v.sound != index) continue;
    ++own;
    if (!oldestOwn || v.started < oldestOwn->started) oldestOwn = &v;
  }
  const int take = nextTake(static_cast<int>(bank_[static_cast<std::size_t>(index)].size()));
  // Starts of one sound within one buffer (a fast finger between two frames) are one start:
  // stacked at the same sample they would only be louder.
  for (Voice& v : voices_)
    if (v.sound == index && v.cut < 0 && v.at == 0) {
      v = Voice{index, take, 0, -1, ++starts_};
      return take;
    }
  // The voice that gives way fades out under the new one rather than being cut.
  if (own >= limit && oldestOwn) oldestOwn->cut = kCutSamples;
  else if (all >= kMaxVoices && oldest) oldest->cut = kCutSamples;
  *freeSlot() = Voice{index, take, 0, -1, ++starts_};
  return take;
}

void Mixer::stop(int index) {
  for (Voice& v : voices_)
    if (v.sound == index && v.cut < 0) v.cut = kCutSamples;
}

void Mixer::mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  for (Voice& v : voices_) {
    if (v.sound < 0) continue;
    const Samples& s = bank_[static_cast<std::size_t>(v.sound)][static_cast<std::size_t>(v.take)];
    for (float& o : out) {
      if (v.at >= s.size() || v.cut == 0) break;
      float gain = 1;
      if (v.cut > 0) gain = static_cast<float>(v.cut--) / kCutSamples;
      o += s[v.at++] * gain;
    }
    if (v.at >= s.size() || v.cut == 0) v.sound = -1;
  }
  for (float& o : out) o = std::clamp(o * kMasterGain, -1.0f, 1.0f);
}

int Mixer::voicesSounding() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.sound >= 0 && v.cut < 0; }));
}

}  // namespace md::sound
