// The page's raster worker's module (web/site/raster_worker.js): SVG text into the pixels
// of the artwork at a size, with the very rasteriser the app is built with.
#include <emscripten.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/sdl/artwork/svg_raster.h"

extern "C" {

// [width, height, opaque, pixels] (ARGB8888, rows packed), for md_raster_free; null when
// the SVG could not be rasterised.
EMSCRIPTEN_KEEPALIVE int* md_raster(const char* svg, int length, int naturalW, int naturalH, int pw, int ph) {
  md::sdl::RasterPicture p =
      md::sdl::rasteriseArtwork(std::string_view(svg, static_cast<std::size_t>(length)), naturalW, naturalH, pw, ph);
  if (!p.surface) return nullptr;
  const SDL_Surface& s = *p.surface;
  const std::size_t row = static_cast<std::size_t>(s.w) * 4;
  auto* pixels = static_cast<unsigned char*>(std::malloc(row * s.h));
  int* out = static_cast<int*>(std::malloc(4 * sizeof(int)));
  if (!pixels || !out) {
    std::free(pixels);
    std::free(out);
    return nullptr;
  }
  for (int y = 0; y < s.h; ++y) std::memcpy(pixels + y * row, static_cast<const unsigned char*>(s.pixels) + y * s.pitch, row);
  out[0] = s.w;
  out[1] = s.h;
  out[2] = p.opaque ? 1 : 0;
  out[3] = static_cast<int>(reinterpret_cast<std::uintptr_t>(pixels));
  return out;
}

EMSCRIPTEN_KEEPALIVE void md_raster_free(int* made) {
  if (!made) return;
  std::free(reinterpret_cast<void*>(static_cast<std::uintptr_t>(made[3])));
  std::free(made);
}

}  // extern "C"

int main() { return 0; }
