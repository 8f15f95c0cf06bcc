#include "platform/sdl/artwork/artwork_picture.h"

#include "content/resources.h"
#include "platform/sdl/artwork/bleed_art.h"
#include "platform/sdl/artwork/kept_pictures.h"
#include "platform/sdl/artwork/palette.h"
#include "platform/sdl/artwork/pixel_pack.h"
#include "platform/sdl/artwork/prerastered.h"

namespace md::sdl {

RasterPicture makeArtworkPicture(std::string_view file, std::string_view svg, const Palette* palette, int naturalW,
                                 int naturalH, int pw, int ph) {
  std::string storage;
  const std::string_view text = artworkText(file, svg, palette, storage);
  if (const std::optional<BleedBand> band = bandOf(file)) {
    const SDL_Rect region = bandRaster(*band).region;
    return bandPicture(rasteriseArtwork(text, region.w, region.h, region.w, region.h), *band);
  }
  if (palette) return rasteriseArtwork(text, naturalW, naturalH, pw, ph);
  static const std::string_view bundle = embeddedResource(kPrerasteredBundle).value_or(std::string_view());
  const std::string name = prerasteredName(file, pw, ph);
  const std::string_view packed = findInBundle(bundle, name);
  SurfacePtr s = packed.empty() ? nullptr : unpackPixels(packed);
  if (!s || s->w != pw || s->h != ph) s = keptPicture(name, pw, ph);
  if (s) {
    RasterPicture p;
    p.opaque = fullyOpaque(*s);
    p.surface = std::move(s);
    return p;
  }
  RasterPicture p = rasteriseArtwork(svg, naturalW, naturalH, pw, ph);
  if (p.surface) madePicture(name, pw, ph, *p.surface);
  return p;
}

}  // namespace md::sdl
