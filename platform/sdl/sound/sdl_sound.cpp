/*
 * Plays named sounds on an SDL audio device whose callback does the mixing. A request becomes a
 * sound index and a start flag in a ring of commands, which the next callback drains before it
 * mixes its buffer. Each counter is advanced by one side alone, so neither needs a lock.
 */
#include "platform/sdl/sound/sdl_sound.h"

#include <string>

namespace md::sdl {

SdlSound::SdlSound(DebugLog& log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.line(std::string("sound: no audio, the app stays silent (") + SDL_GetError() + ")");
    return;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = sound::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;  // about 11 ms: a press is heard within the frame it shows in
  want.callback = &SdlSound::callback;
  want.userdata = this;
  SDL_AudioSpec got{};
  // No changes allowed: SDL converts our format to the device's.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (device_ == 0) {
    log.line(std::string("sound: no audio device, the app stays silent (") + SDL_GetError() + ")");
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlSound::~SdlSound() {
  // Closing the device ends the callbacks before the mixer, bank and queue they use are destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::play(std::string_view name) { send(name, true); }
void SdlSound::stop(std::string_view name) { send(name, false); }

void SdlSound::send(std::string_view name, bool start) {
  if (device_ == 0) return;
  const int index = sound::soundIndex(name);
  if (index < 0) return;
  const unsigned w = written_.load(std::memory_order_relaxed);
  // The unsigned difference is the fill: 70 written and 6 read makes 64, so this command is
  // dropped. It stays right when a counter wraps.
  if (w - read_.load(std::memory_order_acquire) >= queue_.size()) return;
  queue_[w % queue_.size()] = {index, start};
  // Release publishes the slot filled above, so the callback's acquire load sees a complete
  // command.
  written_.store(w + 1, std::memory_order_release);
}

void SDLCALL SdlSound::callback(void* self, Uint8* stream, int bytes) {
  auto* out = reinterpret_cast<float*>(stream);
  static_cast<SdlSound*>(self)->fill({out, static_cast<std::size_t>(bytes) / sizeof(float)});
}

void SdlSound::fill(std::span<float> out) {
  if (!mixer_) {
    bank_ = sound::makeSoundBank();
    mixer_ = std::make_unique<sound::Mixer>(bank_);
  }
  // Commands in the order the app gave them, all from the start of this buffer.
  const unsigned w = written_.load(std::memory_order_acquire);
  unsigned r = read_.load(std::memory_order_relaxed);
  for (; r != w; ++r) {
    const Command c = queue_[r % queue_.size()];
    if (c.start)
      mixer_->start(c.sound);
    else
      mixer_->stop(c.sound);
  }
  // Stored after the loop, since it frees the slots for the writer to reuse.
  read_.store(r, std::memory_order_release);
  mixer_->mix(out);
}

}  // namespace md::sdl
