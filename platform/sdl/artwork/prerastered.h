#pragma once
// The artwork some first frames need at once, rasterised at build time (tools/prerasterise)
// at the window sizes that matter and embedded packed: decoding it costs a few
// milliseconds where rasterising it costs tens.
#include <string>
#include <string_view>

#include "platform/sdl/artwork/svg_raster.h"

namespace md::sdl {

// What is rasterised at build time: plain (not template) artwork at these pixel sizes.
struct Prerastered {
  std::string_view file;
  int width, height;
};
inline constexpr Prerastered kPrerastered[] = {
    // The intro, the first frame, at the default window (540 wide) and the whole stage (960
    // x 1704, also the screenshots').
    {"assets/intro.svg", 540, 959},
    {"assets/intro.svg", 960, 1704},
    // The default window on a screen 768 high, as on SDL's dummy video driver.
    {"assets/intro.svg", 389, 690},
    // The window's icon, set before the first frame.
    {"assets/app_icon.svg", 128, 128},
};

// The name of an artwork file's picture at a pixel size within the bundle.
std::string prerasteredName(std::string_view file, int pixelWidth, int pixelHeight);

// The embedded resource that holds them all, as bundled by appendToBundle, and the packed
// picture of that name in a bundle.
inline constexpr std::string_view kPrerasteredBundle = "prerastered.bundle";
void appendToBundle(std::string& bundle, std::string_view name, std::string_view packed);
std::string_view findInBundle(std::string_view bundle, std::string_view name);

}  // namespace md::sdl
