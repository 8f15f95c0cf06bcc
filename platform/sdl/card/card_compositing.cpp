/*
 * Draws one picture over another by working backwards: it finds which destination pixels the
 * turned source can reach, takes each one's centre back into the source, and mixes the four
 * nearest texels there. Mixing is done with premultiplied colour, while the stored pictures keep
 * straight alpha, so values are converted on reading and again on writing.
 */
#include "platform/sdl/card/card_compositing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace md::sdl {
namespace {

// Colour with its alpha already multiplied in, in 0..1, so that mixing neighbours does not
// darken the edges of a shape.
using Premultiplied = std::array<float, 4>;

// Outside the picture everything is transparent, so sampling may ask for neighbours past the edge,
// and the border fades out smoothly.
Premultiplied texel(const Picture& p, int x, int y) {
  if (x < 0 || y < 0 || x >= p.width || y >= p.height) return {0, 0, 0, 0};
  const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
  const float a = px[3] / 255.0f;
  return {px[0] / 255.0f * a, px[1] / 255.0f * a, px[2] / 255.0f * a, a};
}

// Whole numbers in u and v are texel centres here. Floor, not a plain cast, keeps the weights
// right left of zero: -0.5 gives texel -1 with weight 0.5, where a cast would give texel 0.
Premultiplied sample(const Picture& p, double u, double v) {
  const double fx = std::floor(u), fy = std::floor(v);
  const int x = static_cast<int>(fx), y = static_cast<int>(fy);
  const float wx = static_cast<float>(u - fx), wy = static_cast<float>(v - fy);
  const Premultiplied a = texel(p, x, y), b = texel(p, x + 1, y), c = texel(p, x, y + 1), d = texel(p, x + 1, y + 1);
  Premultiplied out{};
  for (int k = 0; k < 4; ++k)
    out[k] = (a[k] * (1 - wx) + b[k] * wx) * (1 - wy) + (c[k] * (1 - wx) + d[k] * wx) * wy;
  return out;
}

// The sum is done premultiplied, then divided by the resulting alpha to store straight colour.
// White at alpha 0.5 over opaque black gives 0.5 / 1, stored as 128.
void blend(std::uint8_t* px, const Premultiplied& s) {
  const float da = px[3] / 255.0f;
  const float outA = s[3] + da * (1 - s[3]);
  for (int k = 0; k < 3; ++k) {
    const float d = px[k] / 255.0f * da;
    const float out = outA > 0 ? (s[k] + d * (1 - s[3])) / outA : 0;
    px[k] = static_cast<std::uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255));
  }
  px[3] = static_cast<std::uint8_t>(std::lround(std::clamp(outA, 0.0f, 1.0f) * 255));
}

}  // namespace

void drawOver(Picture& dst, const Picture& src, const Placement& where, PixelRect clip) {
  if (dst.empty() || src.empty()) return;
  const double rad = where.degrees * std::numbers::pi / 180;
  // Exact factors for no turn, so an unturned picture is copied pixel for pixel.
  const double c = where.degrees == 0 ? 1 : std::cos(rad), s = where.degrees == 0 ? 0 : std::sin(rad);

  // The turned source's bounds on the destination, then the clip.
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (double u : {0.0, static_cast<double>(src.width)})
    for (double v : {0.0, static_cast<double>(src.height)}) {
      const double px = c * (u - where.originX) - s * (v - where.originY) + where.x;
      const double py = s * (u - where.originX) + c * (v - where.originY) + where.y;
      minX = std::min(minX, px), maxX = std::max(maxX, px);
      minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
  // The spare pixel on each side leaves room for the soft edge, which reaches half a pixel beyond
  // the bounds. Limiting to the destination keeps the index below in range, and a clip that misses
  // leaves the loops with nothing to do.
  const int left = std::max({clip.left, 0, static_cast<int>(std::floor(minX)) - 1});
  const int top = std::max({clip.top, 0, static_cast<int>(std::floor(minY)) - 1});
  const int right = std::min({clip.right, dst.width, static_cast<int>(std::ceil(maxX)) + 1});
  const int bottom = std::min({clip.bottom, dst.height, static_cast<int>(std::ceil(maxY)) + 1});

  for (int j = top; j < bottom; ++j)
    for (int i = left; i < right; ++i) {
      // The destination pixel's centre taken back into the source.
      const double qx = i + 0.5 - where.x, qy = j + 0.5 - where.y;
      // The inverse of a turn is the same matrix with the signs of s swapped. Unturned with origin
      // 0 and x = 10, pixel 10 gives u = 0.5, sampled at 0, which is exactly texel 0.
      const double u = c * qx + s * qy + where.originX, v = -s * qx + c * qy + where.originY;
      const Premultiplied colour = sample(src, u - 0.5, v - 0.5);
      if (colour[3] <= 0) continue;
      blend(&dst.rgba[(static_cast<std::size_t>(j) * dst.width + i) * 4], colour);
    }
}

}  // namespace md::sdl
