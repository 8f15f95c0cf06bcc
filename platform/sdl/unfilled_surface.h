#pragma once
// ARGB8888 surfaces, rows packed, whose pixels nobody clears first: for a maker that writes
// every one (SDL clears a new surface, a pass over a whole-stage picture for nothing).
#include "platform/sdl/sdl_handles.h"

namespace md::sdl {

// Room from SDL_malloc for w x h such pixels; null when that is no size or not to be had.
void* unfilledPixels(int w, int h);
// A surface over pixels from unfilledPixels, which it frees with itself from then on (and
// at once when none can be made); null when there are none.
SurfacePtr surfaceOwning(void* pixels, int w, int h);
// A new surface of that size, its pixels as they come.
SurfacePtr unfilledSurface(int w, int h);

}  // namespace md::sdl
