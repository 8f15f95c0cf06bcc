#include <gtest/gtest.h>

#include "platform/sdl/window/letterbox.h"
#include "stage/stage.h"

namespace md::sdl {
namespace {

struct WindowCase {
  double w, h;
  double scale, left, top;  // expected
};

// Portrait stages in windows of every shape: exact fit, bars at the sides, bars above and below.
const WindowCase kWindows[] = {
    {960, 1704, 1.0, 0, 0},       {540, 959, 540.0 / 960, 0, (959 - 1704 * 540.0 / 960) / 2},
    {1920, 1704, 1.0, 480, 0},    {960, 2000, 1.0, 0, 148},
    {1080, 2400, 1.125, 0, 241.5}, {800, 600, 600.0 / 1704, (800 - 960 * 600.0 / 1704) / 2, 0},
};

TEST(Letterbox, FitsTheStageCentredAtTheLargestScale) {
  for (const WindowCase& c : kWindows) {
    Letterbox b = fitStage(c.w, c.h, kStageWidth, kStageHeight);
    SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
    EXPECT_DOUBLE_EQ(b.scale, c.scale);
    EXPECT_NEAR(b.left, c.left, 1e-9);
    EXPECT_NEAR(b.top, c.top, 1e-9);
    // The stage fills one side exactly and never spills over the other.
    EXPECT_LE(b.width, c.w + 1e-9);
    EXPECT_LE(b.height, c.h + 1e-9);
    EXPECT_TRUE(std::abs(b.width - c.w) < 1e-9 || std::abs(b.height - c.h) < 1e-9);
  }
}

TEST(Letterbox, MapsWindowToStageAndBack) {
  const double stagePoints[][2] = {{0, 0}, {960, 1704}, {480, 852}, {880, 190}, {-240, 852}, {12.5, 1600.25}};
  for (const WindowCase& c : kWindows) {
    Letterbox b = fitStage(c.w, c.h, kStageWidth, kStageHeight);
    SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
    // The stage's corners land on the letterbox's corners.
    double wx, wy;
    b.toWindow(0, 0, wx, wy);
    EXPECT_NEAR(wx, b.left, 1e-9);
    EXPECT_NEAR(wy, b.top, 1e-9);
    b.toWindow(kStageWidth, kStageHeight, wx, wy);
    EXPECT_NEAR(wx, b.left + b.width, 1e-9);
    EXPECT_NEAR(wy, b.top + b.height, 1e-9);
    for (auto& p : stagePoints) {
      double sx, sy;
      b.toWindow(p[0], p[1], wx, wy);
      b.toStage(wx, wy, sx, sy);
      EXPECT_NEAR(sx, p[0], 1e-9);
      EXPECT_NEAR(sy, p[1], 1e-9);
    }
  }
}

TEST(Letterbox, TheWindowCentreIsTheStageCentre) {
  for (const WindowCase& c : kWindows) {
    Letterbox b = fitStage(c.w, c.h, kStageWidth, kStageHeight);
    double sx, sy;
    b.toStage(c.w / 2, c.h / 2, sx, sy);
    EXPECT_NEAR(sx, kStageWidth / 2, 1e-9) << c.w << " x " << c.h;
    EXPECT_NEAR(sy, kStageHeight / 2, 1e-9) << c.w << " x " << c.h;
  }
}

// Only pixels the stage covers wholly are drawn on; a stage that fills a side exactly keeps
// every pixel of it.
TEST(Letterbox, WholePixelsAreThoseTheStageCoversEntirely) {
  const struct {
    double w, h;
    PixelSpan expected;
  } cases[] = {
      {960, 1704, {0, 0, 960, 1704}},
      {540, 959, {0, 1, 540, 958}},         // the stage spans rows 0.25 to 958.75
      {1600, 900, {547, 0, 1053, 900}},     // columns 546.48 to 1053.52
      {1920, 1704, {480, 0, 1440, 1704}},   // bars of whole pixels
      {1080, 2400, {0, 242, 1080, 2158}},   // rows 241.5 to 2158.5
  };
  for (const auto& c : cases) {
    const PixelSpan s = wholePixels(fitStage(c.w, c.h, kStageWidth, kStageHeight));
    SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
    EXPECT_EQ(s.left, c.expected.left);
    EXPECT_EQ(s.top, c.expected.top);
    EXPECT_EQ(s.right, c.expected.right);
    EXPECT_EQ(s.bottom, c.expected.bottom);
  }
}

TEST(Letterbox, AnEmptyWindowGivesAUsableIdentity) {
  Letterbox b = fitStage(0, 0, kStageWidth, kStageHeight);
  double sx, sy;
  b.toStage(10, 20, sx, sy);
  EXPECT_EQ(sx, 10);
  EXPECT_EQ(sy, 20);
}

}  // namespace
}  // namespace md::sdl
