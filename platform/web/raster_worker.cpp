#include "platform/web/raster_worker.h"

#include <emscripten.h>

#include <SDL.h>

#include "platform/sdl/artwork/bleed_art.h"
#include "platform/sdl/artwork/kept_pictures.h"
#include "platform/sdl/artwork/palette.h"
#include "platform/sdl/artwork/svg_raster.h"
#include "platform/sdl/unfilled_surface.h"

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
        const p = d.w && d.pixels.byteLength === d.w * d.h * 4 ? Module._md_picture_pixels(d.w, d.h) : 0;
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

sdl::SurfacePtr surfaceOf(unsigned char* pixels, int w, int h) { return sdl::surfaceOwning(pixels, w, h); }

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

// Room for a picture of w x h coming from the page, handed in below; 0 when there is none.
EMSCRIPTEN_KEEPALIVE unsigned char* md_picture_pixels(int w, int h) {
  return static_cast<unsigned char*>(md::sdl::unfilledPixels(w, h));
}

// A picture the worker made: `pixels` (from md_picture_pixels, w x h), which this frees.
EMSCRIPTEN_KEEPALIVE void md_raster_done(long ticket, unsigned char* pixels, int w, int h, int opaque) {
  md::sdl::RasterPicture picture;
  picture.surface = md::web::surfaceOf(pixels, w, h);
  picture.opaque = opaque != 0;
  if (md::web::ahead) md::web::ahead->deliver(ticket, std::move(picture));
}

// The picture of `name` the page's worker made before the app started (pixels as
// md_raster_done's, freed here, and whether the worker found them opaque): the first frame
// takes it instead of rasterising it.
EMSCRIPTEN_KEEPALIVE void md_hand_in_picture(const char* name, unsigned char* pixels, int w, int h, int opaque) {
  md::sdl::RasterPicture picture;
  picture.surface = md::web::surfaceOf(pixels, w, h);
  picture.opaque = opaque != 0;
  if (name && picture.surface) md::sdl::handInPicture(name, std::move(picture));
}

// The worker failed: the slices make what it had.
EMSCRIPTEN_KEEPALIVE void md_raster_lost() {
  if (md::web::ahead) md::web::ahead->lostElsewhere();
}

}  // extern "C"
