#pragma once
// A picture ready to become a texture, however it was made.
#include "platform/sdl/sdl_handles.h"

namespace md::sdl {

// ARGB8888, the layout the software renderer draws in.
struct RasterPicture {
  SurfacePtr surface;   // null when it could not be made
  bool opaque = false;  // no pixel lets what is behind show
};

}  // namespace md::sdl
