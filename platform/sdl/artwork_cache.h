#pragma once
// SVG artwork rasterised at the size it is drawn, recoloured per skin when it is a
// template, and kept as textures so each (asset, skin, size) is rasterised only once.
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/sdl/sdl_handles.h"

namespace md::sdl {

struct Artwork {
  SDL_Texture* texture = nullptr;  // null: nothing to draw
  int naturalWidth = 0, naturalHeight = 0;  // the SVG's own size
  bool opaque = false;  // no pixel lets what is behind show: it can be copied without blending
};

class ArtworkCache {
 public:
  explicit ArtworkCache(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The embedded file for an artwork in a look: "assets/<artwork>@<look>.svg" when there is
  // one, else "assets/<artwork>.svg"; empty when neither exists.
  static std::string fileFor(std::string_view artwork, std::string_view look);

  // The picture of `file` in the skin's palette (ignored for plain artwork) at the pixel
  // size given; a size of 0 x 0 takes the SVG's own size.
  Artwork get(const std::string& file, std::string_view skin, int pixelWidth, int pixelHeight);
  // The SVG's own size in its units.
  bool naturalSize(const std::string& file, int& width, int& height);

  void clear() { textures_.clear(); }
  std::size_t size() const { return textures_.size(); }
  long rasterisations() const { return rasterisations_; }

 private:
  SDL_Renderer* renderer_;
  struct Made {
    TexturePtr texture;
    bool opaque = false;
  };
  std::map<std::tuple<std::string, std::string, int, int>, Made> textures_;
  std::map<std::string, std::pair<int, int>> natural_;
  long rasterisations_ = 0;
};

// Rasterises SVG text at the size given (0 x 0: its own size) into a new surface.
SurfacePtr rasteriseSvg(std::string_view svg, int pixelWidth, int pixelHeight);

}  // namespace md::sdl
