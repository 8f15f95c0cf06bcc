#include "platform/sdl/unfilled_surface.h"

#include <climits>
#include <cstdint>

namespace md::sdl {
namespace {

// Whether w x h such pixels have a pitch and a byte count that fit.
bool fits(int w, int h) {
  return w > 0 && h > 0 && w <= INT_MAX / 4 &&
         static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 4 <= SIZE_MAX;
}

}  // namespace

void* unfilledPixels(int w, int h) {
  return fits(w, h) ? SDL_malloc(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) : nullptr;
}

SurfacePtr surfaceOwning(void* pixels, int w, int h) {
  if (!pixels) return nullptr;
  SurfacePtr s;
  if (fits(w, h)) s.reset(SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888));
  if (!s) {
    SDL_free(pixels);
    return nullptr;
  }
  s->flags &= ~static_cast<Uint32>(SDL_PREALLOC);  // SDL_FreeSurface frees them with SDL_free
  return s;
}

SurfacePtr unfilledSurface(int w, int h) { return surfaceOwning(unfilledPixels(w, h), w, h); }

}  // namespace md::sdl
