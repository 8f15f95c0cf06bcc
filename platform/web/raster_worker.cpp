#include "platform/web/raster_worker.h"

#include <emscripten.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/sdl/artwork/bleed_art.h"
#include "platform/sdl/artwork/kept_pictures.h"
#include "platform/sdl/artwork/palette.h"
#include "platform/sdl/artwork/svg_raster.h"

namespace md::web {
namespace {

PageRasterWorker* worker = nullptr;
sdl::RasterAhead* ahead = nullptr;

// Starts the worker at the first job; 0 when there is none to take it. What it makes comes
// back through md_raster_done, and a worker that fails through md_raster_lost. A worker with
// nothing left to make is let go with the memory it holds, and started again when needed.
EM_JS(int, postToWorker, (const char* url, long ticket, const char* svg, int length, int naturalW, int naturalH,
                          int pw, int ph), {
  let w = Module.mdRasterWorker;
  if (w === undefined) {
    try {
      w = new Worker(UTF8ToString(url));
      w.outstanding = 0;
      w.onmessage = (e) => {
        const d = e.data;
        if (--w.outstanding === 0 && Module.mdRasterWorker === w) {
          w.terminate();
          Module.mdRasterWorker = undefined;
        }
        if (!d.w) return Module._md_raster_done(d.ticket, 0, 0, 0, 0);
        const p = Module._malloc(d.pixels.byteLength);
        if (!p) return Module._md_raster_done(d.ticket, 0, 0, 0, 0);
        HEAPU8.set(new Uint8Array(d.pixels), p);
        Module._md_raster_done(d.ticket, p, d.w, d.h, d.opaque);
      };
      w.onerror = (e) => {
        e.preventDefault();
        Module.mdRasterWorker = null;
        w.terminate();
        Module._md_raster_lost();
      };
    } catch (e) {
      w = null;
    }
    Module.mdRasterWorker = w;
  }
  if (!w) return 0;
  w.outstanding++;
  w.postMessage({ ticket: ticket, svg: HEAPU8.slice(svg, svg + length), naturalW: naturalW, naturalH: naturalH, pw: pw, ph: ph });
  return 1;
});

}  // namespace

sdl::SurfacePtr surfaceOf(unsigned char* pixels, int w, int h) {
  sdl::SurfacePtr surface;
  if (pixels && w > 0 && h > 0) {
    surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (surface)
      for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch,
                    pixels + static_cast<std::size_t>(y) * w * 4, static_cast<std::size_t>(w) * 4);
  }
  std::free(pixels);
  return surface;
}

PageRasterWorker::PageRasterWorker(sdl::RasterAhead& a, std::string url) : ahead_(a), url_(std::move(url)) {
  worker = this;
  ahead = &ahead_;
  ahead_.makeElsewhere(this);
}

PageRasterWorker::~PageRasterWorker() {
  ahead_.makeElsewhere(nullptr);
  worker = nullptr;
  ahead = nullptr;
}

bool PageRasterWorker::post(long ticket, const sdl::RasterAhead::Job& job) {
  const auto& [file, skin, pw, ph] = job.key;
  // Templates are recoloured and bands cut here: the worker only turns SVG text into pixels.
  std::string storage;
  const std::string_view svg = sdl::artworkText(file, job.svg, job.palette, storage);
  // A band is rasterised as its region, and cut when it comes back.
  if (const auto band = sdl::bandOf(file)) {
    const SDL_Rect region = sdl::bandRaster(*band).region;
    return postToWorker(url_.c_str(), ticket, svg.data(), static_cast<int>(svg.size()), region.w, region.h, region.w,
                        region.h) != 0;
  }
  return postToWorker(url_.c_str(), ticket, svg.data(), static_cast<int>(svg.size()), job.naturalWidth,
                      job.naturalHeight, pw, ph) != 0;
}

}  // namespace md::web

extern "C" {

// A picture the worker made: `pixels` (ARGB8888, w x h, rows packed), which this frees.
EMSCRIPTEN_KEEPALIVE void md_raster_done(long ticket, unsigned char* pixels, int w, int h, int opaque) {
  md::sdl::RasterPicture picture;
  picture.surface = md::web::surfaceOf(pixels, w, h);
  picture.opaque = opaque != 0;
  if (md::web::ahead) md::web::ahead->deliver(ticket, std::move(picture));
}

// The picture of `name` the page's worker made before the app started (the same pixels as
// md_raster_done's, freed here): the first frame takes it instead of rasterising it.
EMSCRIPTEN_KEEPALIVE void md_hand_in_picture(const char* name, unsigned char* pixels, int w, int h) {
  md::sdl::SurfacePtr surface = md::web::surfaceOf(pixels, w, h);
  if (name && surface) md::sdl::handInPicture(name, std::move(surface));
}

// The worker failed: the slices make what it had.
EMSCRIPTEN_KEEPALIVE void md_raster_lost() {
  if (md::web::ahead) md::web::ahead->lostElsewhere();
}

}  // extern "C"
