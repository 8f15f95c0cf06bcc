// Rasterises the artwork that first frames need at once, at the window sizes that matter,
// and writes the packed pictures as one bundle for embedding. Built and run by CMake.
// Usage: prerasterise OUT.bundle SOURCE_DIR
#include <SDL.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/sdl/artwork/pixel_pack.h"
#include "platform/sdl/artwork/prerastered.h"
#include "platform/sdl/artwork/svg_raster.h"

int main(int argc, char** argv) {
  using namespace md::sdl;
  if (argc != 3) {
    std::cerr << "usage: prerasterise OUT.bundle SOURCE_DIR\n";
    return 2;
  }
  std::string bundle;
  for (const Prerastered& p : kPrerastered) {
    const std::string path = std::string(argv[2]) + "/" + std::string(p.file);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::cerr << "prerasterise: cannot read " << path << "\n";
      return 1;
    }
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int nw = 0, nh = 0;
    if (!svgNaturalSize(svg, nw, nh)) {
      std::cerr << "prerasterise: " << path << " has no size\n";
      return 1;
    }
    RasterPicture picture = rasteriseArtwork(svg, nw, nh, p.width, p.height);
    const std::string packed = picture.surface ? packPixels(*picture.surface) : std::string();
    if (packed.empty()) {
      std::cerr << "prerasterise: cannot rasterise " << path << ": " << SDL_GetError() << "\n";
      return 1;
    }
    appendToBundle(bundle, prerasteredName(p.file, p.width, p.height), packed);
  }
  std::ofstream(argv[1], std::ios::binary) << bundle;
  return 0;
}
