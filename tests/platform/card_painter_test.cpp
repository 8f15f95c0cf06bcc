// The share card's drawing on SDL with the embedded typeface and artwork, and no display.
#include "platform/sdl/card/card_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "results/share_card.h"

namespace md::sdl {
namespace {

// The bytes start at zero, which is fully transparent, so any alpha found later was put there by
// the painter.
Picture blank(int w, int h) { return Picture{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)}; }

// Four bytes per pixel with alpha last: in a picture 500 wide, (250, 260) is byte (260 * 500 +
// 250) * 4 + 3 = 521003. The coordinates are not checked and must lie inside the picture.
int alphaAt(const Picture& p, int x, int y) { return p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4 + 3]; }

// The box around every pixel with some ink; right and bottom exclusive.
struct Ink {
  // The start values lie outside any picture here, so the first pixel with ink replaces all four.
  // While right is still -1 nothing was found, and the other values mean nothing until any() is
  // true.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool any() const { return right >= 0; }
  int height() const { return bottom - top; }
};
Ink inkOf(const Picture& p) {
  Ink ink;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (alphaAt(p, x, y) > 0) {
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x + 1);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y + 1);
      }
  return ink;
}

TextBox cardText(Align align, int left, int top, int width, int height, int lineSpacing = -8) {
  return TextBox{"card", 30, 0xFFD11B, lineSpacing, align, left, top, width, height};
}

class CardPainterTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running with a painter that is not ready.
  void SetUp() override { ASSERT_TRUE(painter.ok()); }
  CardPainter painter;
};

TEST_F(CardPainterTest, EachCopyOfTheBaseStartsClean) {
  Picture first = painter.copyOf("icon");
  ASSERT_EQ(first.width, 500);
  ASSERT_EQ(first.height, 520);
  // Wipes the first copy; if the painter handed out shared pixels, the second copy would come back
  // wiped too.
  std::fill(first.rgba.begin(), first.rgba.end(), 0);
  const Picture second = painter.copyOf("icon");
  EXPECT_NE(second.rgba, first.rgba);
  EXPECT_EQ(alphaAt(second, 250, 260), 255) << "the base is opaque";
  EXPECT_TRUE(painter.copyOf("no-such-artwork").empty());
}

// The ranges follow from the boxes: the right-aligned one ends at -15 + 500 = 485, so its ink must
// end between 480 and 486, and the centred one has its middle at 15 + 250 = 265.
TEST_F(CardPainterTest, TextIsDrawnInItsColourAndAlignedInItsBox) {
  const struct {
    Align align;
    int boxLeft;
    int inkLeftMin, inkLeftMax, inkRightMin, inkRightMax;
  } cases[] = {
      {Align::Left, 15, 15, 20, 60, 200},
      {Align::Right, -15, 300, 460, 480, 486},
      {Align::Center, 15, 180, 250, 280, 350},
  };
  for (const auto& c : cases) {
    Picture p = blank(500, 520);
    painter.drawText(p, "Rosa", cardText(c.align, c.boxLeft, 15, 500, 400));
    const Ink ink = inkOf(p);
    ASSERT_TRUE(ink.any());
    EXPECT_GE(ink.left, c.inkLeftMin);
    EXPECT_LE(ink.left, c.inkLeftMax);
    EXPECT_GE(ink.right, c.inkRightMin);
    EXPECT_LE(ink.right, c.inkRightMax);
    EXPECT_GE(ink.top, 15);
    // The most solid pixel is the card's gold.
    int best = 0, bx = 0, by = 0;
    // Pixels at a letter's edge are partly transparent and their colour may be rounded, so the
    // colour is read from the pixel with the highest alpha.
    for (int y = ink.top; y < ink.bottom; ++y)
      for (int x = ink.left; x < ink.right; ++x)
        if (alphaAt(p, x, y) > best) best = alphaAt(p, x, y), bx = x, by = y;
    const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(by) * p.width + bx) * 4];
    EXPECT_EQ(best, 255);
    EXPECT_EQ((px[0] << 16) | (px[1] << 8) | px[2], 0xFFD11B);
  }
}

TEST_F(CardPainterTest, ALineTooLongForItsBoxIsCutAtTheEdgeNotShrunk) {
  Picture shortLine = blank(500, 200), longLine = blank(500, 200);
  painter.drawText(shortLine, "Maximiliano", cardText(Align::Left, 15, 15, 200, 100));
  painter.drawText(longLine, "Maximiliano Bartholomew Fitzgerald", cardText(Align::Left, 15, 15, 200, 100));
  const Ink s = inkOf(shortLine), l = inkOf(longLine);
  // The box ends at 15 + 200 = 215, and right is exclusive, so the last inked column is 214.
  EXPECT_EQ(l.right, 215) << "ink right up to the box's edge and not past it";
  EXPECT_EQ(l.left, s.left) << "the beginning stays where it was";
  EXPECT_EQ(l.top, s.top) << "same size";
  EXPECT_EQ(l.bottom, s.bottom) << "same size";
  // Right-aligned too: a line that does not fit shows its beginning.
  Picture right = blank(500, 200);
  painter.drawText(right, "Maximiliano Bartholomew Fitzgerald", cardText(Align::Right, 15, 15, 200, 100));
  EXPECT_EQ(inkOf(right).left, l.left);
}

TEST_F(CardPainterTest, LinesBreakAtLineBreaksAndNegativeSpacingDrawsThemCloser) {
  // The text begins with a line break, so the first line is empty and the top of the ink is the
  // top of the second line.
  const auto secondLineTop = [&](int lineSpacing) {
    Picture p = blank(500, 300);
    painter.drawText(p, "\nRosa", cardText(Align::Left, 15, 15, 500, 400, lineSpacing));
    return inkOf(p).top;
  };
  Picture one = blank(500, 300);
  painter.drawText(one, "Rosa", cardText(Align::Left, 15, 15, 500, 400, 0));
  const int normal = secondLineTop(0);
  EXPECT_GT(normal, inkOf(one).bottom - 8) << "the second line stands below the first";
  // Spacing is counted in whole pixels, so -8 must lift the line by exactly 8.
  EXPECT_EQ(secondLineTop(-8), normal - 8);
}

TEST_F(CardPainterTest, TextBelowItsBoxIsNotDrawn) {
  Picture p = blank(500, 300);
  painter.drawText(p, "Rosa\nMaria\nLopez", cardText(Align::Left, 15, 15, 500, 40));
  const Ink ink = inkOf(p);
  ASSERT_TRUE(ink.any());
  // The box ends at 15 + 40 = 55, too low for three lines of size 30, so the later lines must
  // leave no ink.
  EXPECT_LE(ink.bottom, 55);
}

// The arrow's pointer is the ink far from its hub: its direction is where it points.
TEST_F(CardPainterTest, TheArrowTurnsAboutItsCentreOntoTheScoresMark) {
  for (int score : {30, 54, 96, 100, 50}) {
    Picture p = blank(500, 520);
    painter.drawTurned(p, "flecha2", arrowDegrees(score), 250, 199);
    double sx = 0, sy = 0, reach = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        // The distance is measured from the pixel's centre, hence the half, to the pivot at (250,
        // 199).
        const double dx = x + 0.5 - 250, dy = y + 0.5 - 199, d = std::hypot(dx, dy);
        if (alphaAt(p, x, y) < 128) continue;
        reach = std::max(reach, d);
        // Leaves out the hub, which surrounds the pivot and says little about direction. The sum
        // of the remaining offsets points along the pointer.
        if (d > 60) sx += dx, sy += dy;
      }
    // Clockwise from pointing right, y downwards; 100 points right, 50 straight up.
    const double pointing = std::atan2(sy, sx) * 180 / std::numbers::pi;
    // A score of 54 gives 54 * 1.8 - 180 = -82.8 degrees, a little right of straight up. The
    // scores used run from -126 to 0 degrees, so the angle never wraps at 180.
    EXPECT_NEAR(pointing, score * 1.8 - 180, 2.0) << score;
    // With a pivot off the centre, the farthest ink would come nearer or move away as the arrow
    // turns, so the same reach is asked of each score.
    EXPECT_NEAR(reach, 134, 4) << "the pivot sits on the arrow's centre, score " << score;
  }
}

}  // namespace
}  // namespace md::sdl
