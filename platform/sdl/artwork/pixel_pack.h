#pragma once
// A compact lossless form for ARGB8888 pictures that decodes many times faster than PNG:
// each pixel is a run of the last one, one of 64 recently seen colours, a small step from
// the last one, or given whole. Pictures rasterised at build time are embedded so.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sdl/artwork/raster_picture.h"
#include "platform/sdl/sdl_handles.h"

namespace md::sdl {

// The packed bytes of a 32-bit ARGB8888 surface; empty for any other surface.
std::string packPixels(const SDL_Surface& s);
// The ARGB8888 picture in packed bytes, its opacity seen on the way; no surface when they
// are not whole and well formed.
RasterPicture unpackPixels(std::string_view packed);

}  // namespace md::sdl
