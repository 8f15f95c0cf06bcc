/*
 * Ties the mixer to a tick clock: play and stop first mix the tape up to the current tick, then
 * change the voices, so a change is heard from that tick on.
 */
#include "platform/sdl/sound/sound_tape.h"

namespace md::sound {

SoundTape::SoundTape(std::function<long()> now) : now_(std::move(now)), bank_(makeSoundBank()), mixer_(bank_) {}

void SoundTape::play(std::string_view name) {
  // Catching up comes first because heard_.size() then marks the new sound's start: at tick 3, 3 *
  // 1600 = sample 4800.
  recordUpTo(now_());
  const int take = mixer_.start(soundIndex(name));
  if (take >= 0) starts_.push_back({std::string(name), take, heard_.size()});
}

void SoundTape::stop(std::string_view name) {
  recordUpTo(now_());
  mixer_.stop(soundIndex(name));
}

void SoundTape::recordUpTo(long ticks) {
  if (ticks <= 0) return;
  const std::size_t want = static_cast<std::size_t>(ticks) * kSamplesPerTick;
  if (want <= heard_.size()) return;
  const std::size_t from = heard_.size();
  heard_.resize(want);
  mixer_.mix(std::span(heard_).subspan(from));
}

const Samples& SoundTape::take(const std::string& name, int take) const {
  return bank_.at(static_cast<std::size_t>(soundIndex(name))).at(static_cast<std::size_t>(take));
}

}  // namespace md::sound
