#pragma once
// Pictures of plain artwork kept from an earlier run: the browser stores the pictures its
// first frame rasterised and hands them back at the next start, so that frame only unpacks
// them. Found by the names of the pictures rasterised at build time (prerasteredName).
#include <string>
#include <string_view>

#include "platform/sdl/artwork/raster_picture.h"
#include "platform/sdl/sdl_handles.h"

namespace md::sdl {

// The pictures an earlier run kept, as a bundle (appendToBundle) of packed pictures;
// replaces any handed in before.
void handInKeptPictures(std::string bundle);
// A picture made for this run before it started (the page's worker rasterises the intro
// while the app downloads, and says whether it is opaque), taken once by its name; replaces
// one of that name.
void handInPicture(std::string name, RasterPicture picture);
// The picture of that name handed in or kept, if it is whole and of that size; no surface
// otherwise.
RasterPicture keptPicture(std::string_view name, int pixelWidth, int pixelHeight);
// How many pictures were taken from what an earlier run kept, and from those handed in.
int keptPicturesUsed();
int handedPicturesUsed();

// While on, each plain picture rasterised is remembered under its name, to be kept, when it
// is of the size it was asked at (only such a picture is taken back).
void rememberMadePictures(bool on);
void madePicture(std::string_view name, int pixelWidth, int pixelHeight, SDL_Surface& surface);
// The pictures remembered, packed into a bundle, and forgotten.
std::string takeMadePictures();

}  // namespace md::sdl
