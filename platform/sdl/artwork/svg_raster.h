#pragma once
// SVG bytes turned into pixels, and nothing else: no renderer, no cache, no shared state.
// Each call parses and rasterises its own copy, so calls on different threads at once are
// safe; the artwork cache's worker relies on that.
#include <string_view>

#include "platform/sdl/artwork/raster_picture.h"
#include "platform/sdl/sdl_handles.h"

namespace md::sdl {

// Rasterises SVG text at the size given (0 x 0: its own size) into a new surface.
SurfacePtr rasteriseSvg(std::string_view svg, int pixelWidth, int pixelHeight);

// The artwork of an SVG with that natural size at `pw` x `ph` pixels, as the stage draws it.
RasterPicture rasteriseArtwork(std::string_view svg, int naturalW, int naturalH, int pw, int ph);

// Pixels per unit of an SVG with that natural size rasterised as rasteriseArtwork does.
double rasterScale(int naturalW, int naturalH, int pw, int ph);

// The SVG's own size in its units, from the root tag's width and height, else as the
// rasteriser sees it; false when it has none.
bool svgNaturalSize(std::string_view svg, int& width, int& height);

// Whether every pixel of a surface is opaque.
bool fullyOpaque(const SDL_Surface& s);

}  // namespace md::sdl
