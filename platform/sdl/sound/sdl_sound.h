#pragma once
// The sound player on SDL's audio: the app's thread hands each start and stop to the audio
// callback through a small lock-free queue, and the callback mixes. In the browser the
// same device plays through Web Audio once the page has had its first touch.
#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include <SDL.h>

#include "app/services.h"
#include "platform/sdl/sound/sound_mixer.h"

namespace md::sdl {

class SdlSound : public SoundPlayer {
 public:
  // Opens the default output. Without one the player stays silent and says why in one
  // log line.
  explicit SdlSound(DebugLog& log);
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void play(std::string_view name) override;
  void stop(std::string_view name) override;

  bool ok() const { return device_ != 0; }
  // Starts and stops handed over but not yet taken by the callback.
  unsigned pending() const { return written_.load() - read_.load(); }

 private:
  struct Command {
    int sound;
    bool start;
  };
  static void SDLCALL callback(void* self, Uint8* stream, int bytes);
  void send(std::string_view name, bool start);
  void fill(std::span<float> out);

  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  // One writer (the app), one reader (the callback); a full queue drops the command
  // rather than wait.
  std::array<Command, 64> queue_{};
  std::atomic<unsigned> written_{0}, read_{0};
  // Made by the first callback, so that synthesising the sounds costs the start-up nothing.
  sound::Bank bank_;
  std::unique_ptr<sound::Mixer> mixer_;
};

}  // namespace md::sdl
