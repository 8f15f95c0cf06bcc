#pragma once
// SVG artwork rasterised at the size it is drawn, recoloured per skin when it is a
// template, and kept as textures so each (asset, skin, size) is rasterised only once.
// With a RasterAhead beside it, pictures asked for ahead are made off the frame.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/sdl/artwork/raster_ahead.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/artwork/svg_raster.h"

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
  // size given; a size of 0 x 0 takes the SVG's own size. `file` may name a band of bleed
  // artwork (bleed_art.h), which has the band's size whatever is asked.
  Artwork get(const std::string& file, std::string_view skin, int pixelWidth, int pixelHeight);
  // The picture get() would give when its texture is made already; else no texture
  // (nothing is made, nor sent).
  Artwork ready(const std::string& file, std::string_view skin, int pixelWidth, int pixelHeight);
  // The SVG's own size in its units.
  bool naturalSize(const std::string& file, int& width, int& height);

  // Pictures asked for ahead go to `ahead` (none: each is made when first drawn).
  void rasteriseAhead(RasterAhead* ahead) { ahead_ = ahead; }
  // Asks for the picture get() would make with these arguments, unless it is made already.
  void wantAhead(const std::string& file, std::string_view skin, int pixelWidth, int pixelHeight);
  // Whether the picture get() would give is still being made elsewhere (a page's worker),
  // so a frame may wait for it rather than make it here.
  bool comingFromElsewhere(const std::string& file, std::string_view skin, int pixelWidth, int pixelHeight);
  // Turns a picture made ahead into a texture, a band of its rows at a call (a whole stage's
  // pixels take a display frame to send to the GPU); false when none was waiting.
  bool adoptFinished();
  // Whether a picture is still on its way to its texture.
  bool uploading() const { return upload_.has_value(); }

  void clear();
  std::size_t size() const { return textures_.size(); }
  // Pictures rasterised on the renderer's thread, when a frame needed them.
  long rasterisations() const { return rasterisations_; }

 private:
  using Key = RasterAhead::Key;
  struct Made {
    TexturePtr texture;
    bool opaque = false;
  };
  // The palette an embedded file is drawn in for that skin: none for plain artwork.
  const Palette* paletteOf(std::string_view bytes, std::string_view skin);
  // Also gives the natural size the picture is rasterised from.
  bool keyFor(const std::string& file, std::string_view skin, int& pw, int& ph, Key& key, std::string_view& bytes,
              const Palette*& palette, int& nw, int& nh);
  Made adopt(RasterPicture picture);
  // get(), or with `make` false, ready().
  Artwork lookUp(const std::string& file, std::string_view skin, int pixelWidth, int pixelHeight, bool make);
  // A picture made ahead whose rows are being sent to its texture, band by band.
  struct Upload {
    Key key;
    RasterPicture picture;
    Made made;
    int rowsSent = 0;
  };
  // Starts sending `picture` in bands; false when it cannot go so (the whole is then adopted).
  bool startUpload(Key key, RasterPicture& picture);
  // Sends up to `rows` more rows; once all are sent the texture joins the others.
  void sendRows(int rows);

  SDL_Renderer* renderer_;
  RasterAhead* ahead_ = nullptr;
  std::map<Key, Made> textures_;
  std::optional<Upload> upload_;
  std::map<std::string, std::pair<int, int>> natural_;
  // Whether each embedded file is a template, by where its bytes are: asked of every
  // picture drawn, each frame, and a whole file to read.
  std::map<const char*, bool> templates_;
  long rasterisations_ = 0;
};

}  // namespace md::sdl
