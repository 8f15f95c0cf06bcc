#include "platform/sdl/artwork/artwork_picture.h"

#include "content/resources.h"
#include "platform/sdl/artwork/palette.h"
#include "platform/sdl/artwork/pixel_pack.h"
#include "platform/sdl/artwork/prerastered.h"

namespace md::sdl {

RasterPicture makeArtworkPicture(std::string_view file, std::string_view svg, const Palette* palette, int naturalW,
                                 int naturalH, int pw, int ph) {
  static const std::string_view bundle = embeddedResource(kPrerasteredBundle).value_or(std::string_view());
  if (!palette && !bundle.empty()) {
    const std::string_view packed = findInBundle(bundle, prerasteredName(file, pw, ph));
    if (SurfacePtr s = packed.empty() ? nullptr : unpackPixels(packed); s && s->w == pw && s->h == ph) {
      RasterPicture p;
      p.opaque = fullyOpaque(*s);
      p.surface = std::move(s);
      return p;
    }
  }
  return palette ? rasteriseArtwork(recolour(svg, *palette), naturalW, naturalH, pw, ph)
                 : rasteriseArtwork(svg, naturalW, naturalH, pw, ph);
}

}  // namespace md::sdl
