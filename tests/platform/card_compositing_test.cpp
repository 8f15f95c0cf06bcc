// The share card's pixel work: placing, clipping, blending and turning one picture on another.
#include "platform/sdl/card/card_compositing.h"

#include <array>
#include <cstdlib>

#include <gtest/gtest.h>

namespace md::sdl {
namespace {

using Rgba = std::array<int, 4>;

Picture filled(int w, int h, Rgba c) {
  Picture p{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
  for (std::size_t i = 0; i < p.rgba.size(); ++i) p.rgba[i] = static_cast<std::uint8_t>(c[i % 4]);
  return p;
}

void put(Picture& p, int x, int y, Rgba c) {
  for (int k = 0; k < 4; ++k) p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4 + k] = static_cast<std::uint8_t>(c[k]);
}

Rgba at(const Picture& p, int x, int y) {
  const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
  return {px[0], px[1], px[2], px[3]};
}

void expectNear(Rgba got, Rgba want, int tolerance, const char* where) {
  for (int k = 0; k < 4; ++k) EXPECT_LE(std::abs(got[k] - want[k]), tolerance) << where << " channel " << k;
}

constexpr Rgba kClear{0, 0, 0, 0}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

TEST(CardCompositing, UnturnedWholePixelPlacementCopiesExactlyAndStopsAtTheClip) {
  Picture src = filled(3, 2, kRed);
  put(src, 1, 0, kGreen);
  put(src, 2, 1, {10, 20, 30, 200});
  Picture dst = filled(6, 4, kClear);
  drawOver(dst, src, Placement{0, 0, 0, 1, 1}, PixelRect{0, 0, 3, 4});
  EXPECT_EQ(at(dst, 1, 1), kRed);
  EXPECT_EQ(at(dst, 2, 1), kGreen);
  EXPECT_EQ(at(dst, 1, 2), kRed);
  EXPECT_EQ(at(dst, 3, 1), kClear) << "right of the clip";
  EXPECT_EQ(at(dst, 3, 2), kClear) << "right of the clip";
  EXPECT_EQ(at(dst, 0, 1), kClear) << "left of the picture";
  EXPECT_EQ(at(dst, 1, 0), kClear) << "above the picture";
}

TEST(CardCompositing, BlendsSourceOverWhatIsThere) {
  const struct {
    Rgba under, over, result;
  } cases[] = {
      {kBlue, {255, 0, 0, 128}, {128, 0, 127, 255}},   // half red over opaque blue
      {kBlue, {255, 0, 0, 0}, kBlue},                  // nothing over blue
      {kClear, {255, 0, 0, 128}, {255, 0, 0, 128}},    // over nothing: the source itself
      {{0, 0, 255, 128}, {255, 0, 0, 128}, {170, 0, 85, 192}},
  };
  for (const auto& c : cases) {
    Picture dst = filled(1, 1, c.under);
    drawOver(dst, filled(1, 1, c.over), Placement{}, PixelRect{0, 0, 1, 1});
    expectNear(at(dst, 0, 0), c.result, 1, "blend");
  }
}

TEST(CardCompositing, TurnsClockwiseAboutTheOriginAndLandsItOnThePlace) {
  // Two pixels side by side, red then green, turned about the red one's top-left corner.
  Picture src = filled(2, 1, kRed);
  put(src, 1, 0, kGreen);
  const struct {
    double degrees;
    int greenX, greenY;  // where the green pixel lands; red lands next to the origin
    int redX, redY;
  } cases[] = {{90, 4, 6, 4, 5}, {-90, 5, 3, 5, 4}, {180, 3, 4, 4, 4}};
  for (const auto& c : cases) {
    Picture dst = filled(8, 8, kClear);
    drawOver(dst, src, Placement{0, 0, c.degrees, 5, 5}, PixelRect{0, 0, 8, 8});
    expectNear(at(dst, c.redX, c.redY), kRed, 1, "red");
    expectNear(at(dst, c.greenX, c.greenY), kGreen, 1, "green");
  }
}

}  // namespace
}  // namespace md::sdl
