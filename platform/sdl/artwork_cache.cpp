#include "platform/sdl/artwork_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "content/resources.h"
#include "platform/sdl/palette.h"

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

// Asked for at the SVG's own proportions give or take the rounding of its pixel size, the
// picture is rasterised a hair larger and cut to size: fitted inside, it would leave a half
// covered last row or column, and a backdrop would no longer be opaque.
SurfacePtr rasteriseFilling(std::string_view svg, int naturalW, int naturalH, int pw, int ph) {
  const double scale = std::max(static_cast<double>(pw) / naturalW, static_cast<double>(ph) / naturalH);
  const int fw = static_cast<int>(std::ceil(naturalW * scale - 1e-9));
  const int fh = static_cast<int>(std::ceil(naturalH * scale - 1e-9));
  if (fw - pw > 1 || fh - ph > 1 || (fw == pw && fh == ph)) return rasteriseSvg(svg, pw, ph);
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

SurfacePtr rasteriseSvg(std::string_view svg, int pixelWidth, int pixelHeight) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SurfacePtr s(IMG_LoadSizedSVG_RW(rw, pixelWidth, pixelHeight));
  SDL_RWclose(rw);
  return s;
}

std::string ArtworkCache::fileFor(std::string_view artwork, std::string_view look) {
  if (artwork.empty()) return {};
  std::string base = "assets/";
  base.append(artwork);
  if (!look.empty()) {
    std::string withLook = base;
    withLook.append("@").append(look).append(".svg");
    if (embeddedResource(withLook)) return withLook;
  }
  std::string plain = base;
  plain.append(".svg");
  return embeddedResource(plain) ? plain : std::string();
}

bool ArtworkCache::naturalSize(const std::string& file, int& width, int& height) {
  auto it = natural_.find(file);
  if (it == natural_.end()) {
    std::pair<int, int> size{0, 0};
    if (auto bytes = embeddedResource(file)) {
      size = {static_cast<int>(rootAttribute(*bytes, "width")), static_cast<int>(rootAttribute(*bytes, "height"))};
      // Sizes given otherwise (in other units, or only by a viewBox) are left to the rasteriser.
      if (size.first <= 0 || size.second <= 0)
        if (SurfacePtr s = rasteriseSvg(*bytes, 0, 0)) size = {s->w, s->h};
    }
    it = natural_.emplace(file, size).first;
  }
  width = it->second.first;
  height = it->second.second;
  return width > 0 && height > 0;
}

Artwork ArtworkCache::get(const std::string& file, std::string_view skin, int pixelWidth, int pixelHeight) {
  Artwork art;
  auto bytes = embeddedResource(file);
  if (!bytes || !naturalSize(file, art.naturalWidth, art.naturalHeight)) return art;
  if (pixelWidth <= 0 || pixelHeight <= 0) {
    pixelWidth = art.naturalWidth;
    pixelHeight = art.naturalHeight;
  }
  const Palette* palette = isTemplate(*bytes) ? findPalette(skin) : nullptr;
  if (!palette && isTemplate(*bytes)) palette = findPalette("red");
  auto key = std::make_tuple(file, palette ? std::string(palette->skin) : std::string(), pixelWidth, pixelHeight);
  auto it = textures_.find(key);
  if (it == textures_.end()) {
    ++rasterisations_;
    const int nw = art.naturalWidth, nh = art.naturalHeight;
    SurfacePtr surface = palette ? rasteriseFilling(recolour(*bytes, *palette), nw, nh, pixelWidth, pixelHeight)
                                 : rasteriseFilling(*bytes, nw, nh, pixelWidth, pixelHeight);
    // The software renderer draws into ARGB8888: a texture in that layout is copied without
    // a conversion per pixel, and an opaque one with a plain copy.
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888)
      surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    Made made;
    if (surface) made.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (made.texture) {
      SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
      made.opaque = fullyOpaque(*surface);
    }
    it = textures_.emplace(std::move(key), std::move(made)).first;
  }
  art.texture = it->second.texture.get();
  art.opaque = it->second.opaque;
  return art;
}

}  // namespace md::sdl
