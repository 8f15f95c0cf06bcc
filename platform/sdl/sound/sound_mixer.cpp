#include "platform/sdl/sound/sound_mixer.h"

#include <algorithm>

namespace md::sound {

Mixer::Mixer(const std::vector<Samples>& bank) : bank_(bank) {}

Mixer::Voice* Mixer::voiceFor(int index) {
  const int limit = soundRecipes()[static_cast<std::size_t>(index)].maxVoices;
  int own = 0;
  Voice *oldestOwn = nullptr, *oldest = nullptr, *freeVoice = nullptr;
  for (Voice& v : voices_) {
    if (v.sound < 0) {
      if (!freeVoice) freeVoice = &v;
      continue;
    }
    if (!oldest || v.started < oldest->started) oldest = &v;
    if (v.sound != index) continue;
    ++own;
    if (!oldestOwn || v.started < oldestOwn->started) oldestOwn = &v;
  }
  if (own >= limit) return oldestOwn;
  return freeVoice ? freeVoice : oldest;
}

void Mixer::start(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= bank_.size()) return;
  Voice* v = voiceFor(index);
  *v = Voice{index, 0, -1, ++starts_};
}

void Mixer::stop(int index) {
  for (Voice& v : voices_)
    if (v.sound == index && v.cut < 0) v.cut = kCutSamples;
}

void Mixer::mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  for (Voice& v : voices_) {
    if (v.sound < 0) continue;
    const Samples& s = bank_[static_cast<std::size_t>(v.sound)];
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
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.sound >= 0; }));
}

}  // namespace md::sound
