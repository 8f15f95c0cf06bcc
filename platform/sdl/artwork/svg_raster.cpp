#include "platform/sdl/artwork/svg_raster.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>


namespace md::sdl {
namespace {

// The number in attr="..." of the root <svg> tag, or 0.
double rootAttribute(std::string_view svg, std::string_view attr) {
  std::size_t open = svg.find("<svg");
  if (open == std::string_view::npos) return 0;
  std::size_t close = svg.find('>', open);
  std::string_view tag = svg.substr(open, close == std::string_view::npos ? std::string_view::npos : close - open);
  std::string pattern = " ";
  pattern.append(attr).append("=\"");
  std::size_t at = tag.find(pattern);
  if (at == std::string_view::npos) return 0;
  return std::atof(std::string(tag.substr(at + pattern.size(), 16)).c_str());
}

// Asked for at the SVG's own proportions give or take the rounding of its pixel size, the
// picture is rasterised a hair larger and cut to size: fitted inside, it would leave a half
// covered last row or column, and a backdrop would no longer be opaque.
// The size it is rasterised at before the cut, or none when it is rasterised at pw x ph.
bool fillingSize(int naturalW, int naturalH, int pw, int ph, int& fw, int& fh) {
  const double scale = std::max(static_cast<double>(pw) / naturalW, static_cast<double>(ph) / naturalH);
  fw = static_cast<int>(std::ceil(naturalW * scale - 1e-9));
  fh = static_cast<int>(std::ceil(naturalH * scale - 1e-9));
  return !(fw - pw > 1 || fh - ph > 1 || (fw == pw && fh == ph));
}

SurfacePtr rasteriseFilling(std::string_view svg, int naturalW, int naturalH, int pw, int ph) {
  int fw, fh;
  if (!fillingSize(naturalW, naturalH, pw, ph, fw, fh)) return rasteriseSvg(svg, pw, ph);
  SurfacePtr whole = rasteriseSvg(svg, fw, fh);
  if (!whole) return nullptr;
  SurfacePtr cut(SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, whole->format->format));
  if (!cut) return nullptr;
  SDL_SetSurfaceBlendMode(whole.get(), SDL_BLENDMODE_NONE);
  SDL_Rect from{0, 0, pw, ph};
  SDL_BlitSurface(whole.get(), &from, cut.get(), nullptr);
  return cut;
}

}  // namespace

double rasterScale(int naturalW, int naturalH, int pw, int ph) {
  int fw, fh;
  if (!fillingSize(naturalW, naturalH, pw, ph, fw, fh)) fw = pw, fh = ph;
  // As the rasteriser fits a picture into the size asked for: the smaller of the two.
  return std::min(static_cast<double>(fw) / naturalW, static_cast<double>(fh) / naturalH);
}

bool fullyOpaque(const SDL_Surface& s) {
  const Uint32 a = s.format->Amask;
  if (a == 0) return true;
  if (s.format->BytesPerPixel != 4) return false;
  for (int y = 0; y < s.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
    for (int x = 0; x < s.w; ++x)
      if ((row[x] & a) != a) return false;
  }
  return true;
}

bool svgNaturalSize(std::string_view svg, int& width, int& height) {
  width = static_cast<int>(rootAttribute(svg, "width"));
  height = static_cast<int>(rootAttribute(svg, "height"));
  // Sizes given otherwise (in other units, or only by a viewBox) are left to the rasteriser.
  if (width <= 0 || height <= 0) {
    SurfacePtr s = rasteriseSvg(svg, 0, 0);
    width = s ? s->w : 0;
    height = s ? s->h : 0;
  }
  return width > 0 && height > 0;
}

SurfacePtr rasteriseSvg(std::string_view svg, int pixelWidth, int pixelHeight) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SurfacePtr s(IMG_LoadSizedSVG_RW(rw, pixelWidth, pixelHeight));
  SDL_RWclose(rw);
  return s;
}

RasterPicture rasteriseArtwork(std::string_view svg, int naturalW, int naturalH, int pw, int ph) {
  RasterPicture p;
  p.surface = rasteriseFilling(svg, naturalW, naturalH, pw, ph);
  // A texture in the software renderer's own layout is copied without a conversion per
  // pixel, and an opaque one with a plain copy.
  if (p.surface && p.surface->format->format != SDL_PIXELFORMAT_ARGB8888)
    p.surface.reset(SDL_ConvertSurfaceFormat(p.surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (p.surface) p.opaque = fullyOpaque(*p.surface);
  return p;
}

}  // namespace md::sdl
