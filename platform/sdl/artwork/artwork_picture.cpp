/*
 * Tries the sources of a picture in turn: the embedded bundle, the pictures kept from before, then
 * the rasteriser. Bands of bleed artwork and recoloured templates skip the first two and are
 * rasterised whenever asked for.
 */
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
    // The region can be taller than the band, so it is rasterised whole and the band cut out of
    // it.
    const SDL_Rect region = bandRaster(*band).region;
    return bandPicture(rasteriseArtwork(text, region.w, region.h, region.w, region.h), *band);
  }
  if (palette) return rasteriseArtwork(text, naturalW, naturalH, pw, ph);
  static const std::string_view bundle = embeddedResource(kPrerasteredBundle).value_or(std::string_view());
  const std::string name = prerasteredName(file, pw, ph);
  const std::string_view packed = findInBundle(bundle, name);
  RasterPicture p = packed.empty() ? RasterPicture() : unpackPixels(packed);
  // A bundled picture counts only at exactly the size asked; otherwise the kept ones are tried.
  if (!p.surface || p.surface->w != pw || p.surface->h != ph) p = keptPicture(name, pw, ph);
  if (p.surface) return p;
  p = rasteriseArtwork(svg, naturalW, naturalH, pw, ph);
  if (p.surface) madePicture(name, pw, ph, *p.surface);
  return p;
}

}  // namespace md::sdl
