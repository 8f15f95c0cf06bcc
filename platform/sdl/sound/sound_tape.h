#pragma once
// The real bank and mixer driven in step with the app's ticks instead of by a device: what
// it records is what a speaker would have played, sample for sample, one tick being
// exactly 1/30 s of samples. The replay's --audio and the sound tests listen through it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/services.h"
#include "platform/sdl/sound/sound_mixer.h"

namespace md::sound {

class SoundTape : public SoundPlayer {
 public:
  static constexpr std::size_t kSamplesPerTick = kSampleRate / 30;

  // `now` tells the app's tick count: a sound started at tick T begins at sample T / 30 s.
  explicit SoundTape(std::function<long()> now);
  void play(std::string_view name) override;
  void stop(std::string_view name) override;
  // Mixes on until `ticks` ticks of sound are recorded.
  void recordUpTo(long ticks);

  struct Start {
    std::string name;
    int take;
    std::size_t at;  // sample
  };
  const std::vector<Start>& starts() const { return starts_; }
  const std::vector<float>& heard() const { return heard_; }
  const Samples& take(const std::string& name, int take) const;

 private:
  std::function<long()> now_;
  Bank bank_;
  Mixer mixer_;
  std::vector<Start> starts_;
  std::vector<float> heard_;
};

}  // namespace md::sound
