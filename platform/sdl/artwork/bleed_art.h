#pragma once
// Artwork drawn past a backdrop's edges, for the room a window or a phone of another shape
// leaves beside the stage: "assets/X@bleed.svg" is "assets/X.svg" carried on beyond its box
// (the same picture within it, in the same units). Only the bands beside the stage are
// rasterised, each at the scale of the stage's picture and from its corner, so that the two
// meet without a seam; each band is kept under a name of its own, like any other picture.
#include <optional>
#include <string>
#include <string_view>

#include <SDL.h>

#include "platform/sdl/artwork/palette.h"
#include "platform/sdl/artwork/svg_raster.h"

namespace md::sdl {

enum class Edge { Top, Bottom, Left, Right };

// A room beside the stage this thin or thinner (a window nearly the stage's shape) takes
// the backdrop's edge drawn out: no band is worth making for it.
inline constexpr int kThinRoom = 2;

// The window's pixels beyond each side of the stage.
struct Rooms {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Rooms&) const = default;
};
Rooms roomsAround(const SDL_Rect& stage, int windowW, int windowH);

// The rectangle, in the pixels of a picture w x h from its corner, that its bleed artwork
// beyond `edge` covers: the room on that side, wide enough for the corners and overlapping
// the picture by a few pixels (a picture rests against the edge give or take two).
SDL_Rect bleedBand(Edge edge, int w, int h, const Rooms& rooms);

// The bleed artwork drawn for `file`, or "" when it has none.
std::string bleedFileOf(std::string_view file);

// A band of a bleed file: `area` in the pixels of the picture drawn at pictureW x
// pictureH, from its corner (so mostly beyond the picture, at negative or large offsets).
struct BleedBand {
  std::string file;
  int pictureW = 0, pictureH = 0;
  SDL_Rect area{};
};

// The name a band is rasterised and kept under, and the band a name stands for.
std::string bandName(const BleedBand& band);
std::optional<BleedBand> bandOf(std::string_view name);

// What is rasterised for a band. The rasteriser steps along each edge from the first row it
// draws, with a rounding that adds up row by row, so the pixels beside the picture's edge
// must come out of the same steps as the picture's own there: a band reaching below the
// picture's top is rasterised from that row down, one above it upside down from there up.
struct BandRaster {
  SDL_Rect region{};        // in the picture's pixels, like the band's area
  bool upsideDown = false;  // rasterised flipped top to bottom
};
BandRaster bandRaster(const BleedBand& band);

// The SVG text a band's region is rasterised from at the region's pixel size: the bleed
// file seen through a window on that region alone.
std::string bandSvg(std::string_view svg, const BleedBand& band);

// The band cut from the picture of its region, upright.
RasterPicture bandPicture(const RasterPicture& region, const BleedBand& band);

// The SVG text to rasterise for an artwork file (a picture or a band), in a palette when
// it is a template; `storage` holds it when it differs from `svg`.
std::string_view artworkText(std::string_view file, std::string_view svg, const Palette* palette, std::string& storage);

}  // namespace md::sdl
