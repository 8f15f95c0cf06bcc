#pragma once
// What the drawing tests over the whole tour share: the tour itself, a pixel-exact
// comparison, and the tour played frame by frame in one language.
#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "bench/tour_player.h"
#include "testkit/driver.h"

namespace md::sdl {

inline std::string readTour() {
  std::ifstream in(std::filesystem::path(MATCHDIAL_SOURCE_DIR) / "tests/replay/tour.txt");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same size, format and pixels, row by row (pitches may differ).
inline bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch, static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                    static_cast<std::size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

// The tour in `language`, with `frame` after every tick and command and `shot` at each of
// its screenshots; false with `why` when a line fails.
inline bool playTour(const char* language, const std::function<void(Driver&)>& frame, std::string& why,
                     const std::function<void(Driver&, const std::string&)>& shot = {}) {
  const std::string tour = readTour();
  if (tour.empty()) {
    why = "cannot read tests/replay/tour.txt";
    return false;
  }
  DriverOptions options;
  options.language = language;
  Driver d(options, nullptr);
  return bench::playFrames(d, tour, [&] { frame(d); }, why,
                           [&](const std::string& file) {
                             if (shot) shot(d, file);
                           });
}

}  // namespace md::sdl
