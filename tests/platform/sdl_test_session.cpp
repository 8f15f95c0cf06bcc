/*
 * Reads pixels straight out of ARGB8888 surfaces for the picture tests; a null surface or one in
 * another format gives zero counts or false rather than misread colours.
 */
#include "tests/platform/sdl_test_session.h"

#include <cstdlib>

namespace md::sdl::testkit {
namespace {

template <class F>
void eachPixel(const SDL_Surface* s, F&& f) {
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch, in bytes, because a row may be padded beyond w * 4.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) f(row[x]);
  }
}

}  // namespace

PixelCensus::PixelCensus(const SDL_Surface* s) {
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  const Uint32 first = *static_cast<const Uint32*>(s->pixels);
  eachPixel(s, [&](Uint32 p) {
    if (p >> 24) ++opaque;
    if (p != first) ++differentFromFirst;
  });
}

bool hasColour(const SDL_Surface* s, std::uint32_t rgb, int tolerance) {
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  bool found = false;
  eachPixel(s, [&](Uint32 p) {
    // Both channels become int before the subtraction, so a negative difference does not wrap.
    auto near = [&](int shift) {
      return std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) <= tolerance;
    };
    found = found || (near(16) && near(8) && near(0));
  });
  return found;
}

}  // namespace md::sdl::testkit
