// Every picture of the artwork plan made in the page's raster worker at a scale, set against
// the same picture made on the page's own thread: they must be the same, byte for byte, or
// a phone would show other pixels than the desktop and the shots.
#include <emscripten.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/resources.h"
#include "platform/sdl/artwork/artwork_picture.h"
#include "platform/sdl/artwork/artwork_plan.h"
#include "platform/sdl/artwork/palette.h"
#include "platform/sdl/artwork/raster_ahead.h"
#include "platform/web/raster_worker.h"

namespace {

struct WorkerCheck {
  md::sdl::RasterAhead ahead{md::sdl::RasterAhead::Mode::Slices};
  std::unique_ptr<md::web::PageRasterWorker> worker;
  int compared = 0;
  std::string result;
};

WorkerCheck* check = nullptr;

bool samePixels(const SDL_Surface& a, const SDL_Surface& b) {
  if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
  for (int y = 0; y < a.h; ++y)
    if (SDL_memcmp(static_cast<const Uint8*>(a.pixels) + y * a.pitch, static_cast<const Uint8*>(b.pixels) + y * b.pitch,
                   static_cast<std::size_t>(a.w) * 4) != 0)
      return false;
  return true;
}

}  // namespace

extern "C" {

// Asks the worker at `workerUrl` for the plan's pictures at `scale` (the red skin's for templates).
EMSCRIPTEN_KEEPALIVE void md_worker_pictures(const char* workerUrl, double scale) {
  delete check;
  check = new WorkerCheck();
  check->worker = std::make_unique<md::web::PageRasterWorker>(check->ahead, workerUrl);
  for (const md::sdl::PlannedArtwork& a : md::sdl::artworkPlan()) {
    auto bytes = md::embeddedResource(a.file);
    int nw = 0, nh = 0;
    if (!bytes || !md::sdl::svgNaturalSize(*bytes, nw, nh)) continue;
    const md::sdl::Palette* palette = md::sdl::isTemplate(*bytes) ? md::sdl::findPalette(a.skin.empty() ? "red" : a.skin) : nullptr;
    const int pw = std::max(1, static_cast<int>(std::lround(a.width * scale)));
    const int ph = std::max(1, static_cast<int>(std::lround(a.height * scale)));
    check->ahead.want({{std::string(a.file), palette ? std::string(palette->name) : "", pw, ph}, *bytes, palette, nw, nh});
  }
  check->ahead.runSlice(0);
}

// Null while pictures are still to come; then "same N" or what differed. Each call hands
// the worker one more picture, as the page's slices do.
EMSCRIPTEN_KEEPALIVE const char* md_worker_pictures_result() {
  if (!check) return "error: not started";
  check->ahead.runSlice(0);
  while (check->result.empty()) {
    auto done = check->ahead.takeFinished();
    if (!done) break;
    const auto& [file, skin, pw, ph] = done->first;
    auto bytes = md::embeddedResource(file);
    int nw = 0, nh = 0;
    md::sdl::svgNaturalSize(*bytes, nw, nh);
    const md::sdl::RasterPicture here =
        md::sdl::makeArtworkPicture(file, *bytes, skin.empty() ? nullptr : md::sdl::findPalette(skin), nw, nh, pw, ph);
    if (!here.surface || !done->second.surface || !samePixels(*here.surface, *done->second.surface) ||
        here.opaque != done->second.opaque)
      check->result = "differ " + file + " " + std::to_string(pw) + "x" + std::to_string(ph);
    ++check->compared;
  }
  if (check->result.empty() && !check->ahead.pending()) check->result = "same " + std::to_string(check->compared);
  return check->result.empty() ? nullptr : check->result.c_str();
}

}  // extern "C"
