#pragma once
// Pictures made ahead in a worker of the page (web/site/raster_worker.js), by the same
// rasteriser built into a module of its own, so that a whole-stage picture never holds up
// a frame. Without a worker (none could start, or it failed) the slices make them, as before.
#include <string>

#include "platform/sdl/artwork/raster_ahead.h"
#include "platform/sdl/sdl_handles.h"

namespace md::web {

// The worker's pixels (ARGB8888, w x h, rows packed, in room from md_picture_pixels) as a
// surface, which owns them: they are not copied again.
sdl::SurfacePtr surfaceOf(unsigned char* pixels, int w, int h);

class PageRasterWorker : public sdl::RasterAhead::Maker {
 public:
  // `url`: the worker's script, as the page sees it. One per page.
  PageRasterWorker(sdl::RasterAhead& ahead, std::string url);
  ~PageRasterWorker() override;
  bool post(long ticket, const sdl::RasterAhead::Job& job) override;

 private:
  sdl::RasterAhead& ahead_;
  std::string url_;
};

}  // namespace md::web
