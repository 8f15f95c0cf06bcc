#pragma once
// The pixels of one artwork file at one size, however they are come by.
#include <string_view>

#include "platform/sdl/artwork/palette.h"
#include "platform/sdl/artwork/svg_raster.h"

namespace md::sdl {

// The artwork's picture: embedded when it was rasterised at build time, else kept from an
// earlier run (kept_pictures.h), else rasterised now. Safe on any thread.
RasterPicture makeArtworkPicture(std::string_view file, std::string_view svg, const Palette* palette, int naturalW,
                                 int naturalH, int pw, int ph);

}  // namespace md::sdl
