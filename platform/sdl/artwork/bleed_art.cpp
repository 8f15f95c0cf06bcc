/*
 * Works out which strips of bleed artwork fill the room beside the stage, and produces their
 * pixels. A strip travels as a file name with numbers appended, so the cache can treat it as any
 * other picture; bandOf reads back what bandName wrote. To draw one, artworkText rewrites the SVG
 * to show just the region bandRaster chooses, and bandPicture cuts the strip from the rasterised
 * result. Coordinates are pixels from the top left corner of the backdrop's picture, so strips
 * above or left of it start at negative values.
 */
#include "platform/sdl/artwork/bleed_art.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "content/resources.h"

namespace md::sdl {
namespace {

constexpr std::string_view kSuffix = "@bleed.svg";
// A band's name: its bleed file, then what it covers.
constexpr char kBandMark = '#';
// How far a band reaches into its picture: past the two pixels a resting picture may be off.
constexpr int kOverlap = 4;

// The root <svg ...> tag: where it starts and one past its '>'.
bool rootTag(std::string_view svg, std::size_t& from, std::size_t& to) {
  from = svg.find("<svg");
  if (from == std::string_view::npos) return false;
  to = svg.find('>', from);
  if (to == std::string_view::npos) return false;
  ++to;
  return true;
}

// The viewBox of the root tag, or the natural size from the origin when it has none.
void viewBoxOf(std::string_view tag, double natW, double natH, double box[4]) {
  box[0] = box[1] = 0;
  box[2] = natW;
  box[3] = natH;
  const std::size_t at = tag.find(" viewBox=\"");
  if (at == std::string_view::npos) return;
  // The 10 skips the searched text itself, from its leading space to the opening quote.
  const std::string values(tag.substr(at + 10, tag.find('"', at + 10) - at - 10));
  double v[4];
  // A viewBox that lacks a number or has no positive size is passed over, leaving the natural size
  // set above.
  if (std::sscanf(values.c_str(), "%lf%*[ ,]%lf%*[ ,]%lf%*[ ,]%lf", &v[0], &v[1], &v[2], &v[3]) == 4 && v[2] > 0 && v[3] > 0)
    for (int i = 0; i < 4; ++i) box[i] = v[i];
}

}  // namespace

// A stage reaching past the window would give a negative room, which is held at 0.
Rooms roomsAround(const SDL_Rect& stage, int windowW, int windowH) {
  return {std::max(0, stage.x), std::max(0, stage.y), std::max(0, windowW - stage.x - stage.w),
          std::max(0, windowH - stage.y - stage.h)};
}

// Top and bottom bands take in the corners, while left and right ones span just the picture's
// height and the overlap. With 100 pixels of room above a 960 x 1704 picture and none at the
// sides, the top band is {-4, -104, 968, 108}: its last 4 rows lie over the picture.
SDL_Rect bleedBand(Edge edge, int w, int h, const Rooms& r) {
  const int m = kOverlap;
  switch (edge) {
    case Edge::Top: return {-r.left - m, -r.top - m, r.left + w + r.right + 2 * m, r.top + 2 * m};
    case Edge::Bottom: return {-r.left - m, h - m, r.left + w + r.right + 2 * m, r.bottom + 2 * m};
    case Edge::Left: return {-r.left - m, -m, r.left + 2 * m, h + 2 * m};
    case Edge::Right: break;
  }
  return {w - m, -m, r.right + 2 * m, h + 2 * m};
}

std::string bleedFileOf(std::string_view file) {
  if (!file.ends_with(".svg") || file.ends_with(kSuffix)) return {};
  std::string bleed(file.substr(0, file.size() - 4));
  bleed.append(kSuffix);
  return embeddedResource(bleed) ? bleed : std::string();
}

std::string bandName(const BleedBand& band) {
  // Six ints of at most 11 characters, five commas, the mark and the closing null make 73, so the
  // tail fits.
  char tail[80];
  std::snprintf(tail, sizeof tail, "%c%d,%d,%d,%d,%d,%d", kBandMark, band.pictureW, band.pictureH, band.area.x,
                band.area.y, band.area.w, band.area.h);
  std::string name = band.file;
  name.append(tail);
  return name;
}

std::optional<BleedBand> bandOf(std::string_view name) {
  const std::size_t mark = name.rfind(kBandMark);
  if (mark == std::string_view::npos) return std::nullopt;
  BleedBand b;
  b.file = std::string(name.substr(0, mark));
  const std::string tail(name.substr(mark + 1));
  char end = 0;
  // Exactly 6 conversions must succeed; a seventh means text follows the numbers, and the name is
  // then not a band.
  if (std::sscanf(tail.c_str(), "%d,%d,%d,%d,%d,%d%c", &b.pictureW, &b.pictureH, &b.area.x, &b.area.y, &b.area.w,
                  &b.area.h, &end) != 6 ||
      b.pictureW <= 0 || b.pictureH <= 0 || b.area.w <= 0 || b.area.h <= 0)
    return std::nullopt;
  return b;
}

// A band starting at row 0 or below gets a region stretched up to row 0: y 1700, height 108
// becomes y 0, height 1808. One ending within the overlap, such as y -104, height 108, is a top
// band and is turned over. Side bands, which start above row 0 and run past the overlap, keep
// their area.
BandRaster bandRaster(const BleedBand& band) {
  BandRaster r;
  r.region = band.area;
  if (band.area.y >= 0) {
    r.region.y = 0;
    r.region.h = band.area.y + band.area.h;
  } else if (band.area.y + band.area.h <= kOverlap) {
    r.upsideDown = true;
  }
  return r;
}

std::string bandSvg(std::string_view svg, const BleedBand& band) {
  std::size_t from, to;
  int natW, natH;
  if (!rootTag(svg, from, to) || !svgNaturalSize(svg, natW, natH)) return {};
  const std::size_t end = svg.rfind("</svg>");
  if (end == std::string_view::npos || end < to) return {};
  double box[4];
  viewBoxOf(svg.substr(from, to - from), natW, natH, box);
  // The units of one picture pixel along each axis, as the whole picture is rasterised.
  const double pixels = rasterScale(natW, natH, band.pictureW, band.pictureH);
  // With a viewBox 960 wide, a natural width of 480 and a scale of 2, a pixel is 960 / 480 / 2 = 1
  // unit.
  const double unitX = box[2] / natW / pixels, unitY = box[3] / natH / pixels;
  const BandRaster raster = bandRaster(band);
  const SDL_Rect& r = raster.region;
  // The flip below sends y to 2 * top + height - y, which swaps the region's edges: with top -104
  // and height 108, 4 goes to -104 and -104 to 4.
  const double top = box[1] + r.y * unitY, height = r.h * unitY;
  char tag[400];
  int n = std::snprintf(tag, sizeof tag,
                        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"%.6f %.6f %.6f "
                        "%.6f\" preserveAspectRatio=\"none\">",
                        r.w, r.h, box[0] + r.x * unitX, top, r.w * unitX, height);
  // Turned over within the region, the picture is drawn from the row nearest it.
  if (raster.upsideDown)
    std::snprintf(tag + n, sizeof tag - n, "<g transform=\"matrix(1 0 0 -1 0 %.6f)\">", 2 * top + height);
  std::string out(svg.substr(0, from));
  out.append(tag).append(svg.substr(to, end - to));
  if (raster.upsideDown) out.append("</g>");
  out.append(svg.substr(end));
  return out;
}

RasterPicture bandPicture(const RasterPicture& region, const BleedBand& band) {
  RasterPicture p;
  const BandRaster raster = bandRaster(band);
  const SDL_Surface* from = region.surface.get();
  if (!from || from->w < band.area.w || from->h < raster.region.h || from->format->BytesPerPixel != 4) return p;
  p.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, band.area.w, band.area.h, 32, from->format->format));
  if (!p.surface) return p;
  // Rows of the region above the band: 1700 for the bottom band in the example at bandRaster, 0
  // for a top one.
  const int skip = band.area.y - raster.region.y;
  for (int y = 0; y < band.area.h; ++y) {
    // Undoes the turning over: in a region of 108 rows, the band's row 0 is read from row 107.
    const int row = raster.upsideDown ? raster.region.h - 1 - (skip + y) : skip + y;
    std::memcpy(static_cast<Uint8*>(p.surface->pixels) + y * p.surface->pitch,
                static_cast<const Uint8*>(from->pixels) + row * from->pitch, static_cast<std::size_t>(band.area.w) * 4);
  }
  p.opaque = fullyOpaque(*p.surface);
  return p;
}

// The result points into svg or storage, so both must outlive it. Recolouring comes first, so the
// band is cut from the text in its final colours.
std::string_view artworkText(std::string_view file, std::string_view svg, const Palette* palette, std::string& storage) {
  std::string_view text = svg;
  if (palette) {
    storage = recolour(svg, *palette);
    text = storage;
  }
  if (std::optional<BleedBand> band = bandOf(file)) {
    // bandSvg returns a new string before storage is overwritten, so reading text, which may point
    // into storage, is still valid here; afterwards text must be set anew.
    storage = bandSvg(text, *band);
    text = storage;
  }
  return text;
}

}  // namespace md::sdl
