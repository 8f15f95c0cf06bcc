// The share card as the platform's painter draws it: one picture per arrival, and names
// that keep to their halves whatever their length.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/card/card_painter.h"
#include "results/share_card.h"
#include "tests/results/card_app.h"

namespace md {
namespace {

using testing::CardApp;

TEST(ShareCardShare, OneArrivalSendsOnePictureAndTheNextArrivalANewOne) {
  sdl::CardPainter painter;
  ASSERT_TRUE(painter.ok());
  CardApp a(&painter);
  ShareCard card(*a.app);
  a.setPair("Rosa", "Tomas", 54);
  card.compose();
  card.share(Language::English);
  const Picture first = a.share.lastPicture;
  card.share(Language::English);
  ASSERT_EQ(a.share.shares, 2);
  EXPECT_EQ(first.width, 500);
  EXPECT_EQ(first.height, 520);
  EXPECT_EQ(first.rgba, a.share.lastPicture.rgba);

  a.setPair("Lucia", "Mateo", 96);
  card.compose();
  card.share(Language::Spanish);
  ASSERT_EQ(a.share.shares, 3);
  EXPECT_NE(a.share.lastPicture.rgba, first.rgba);
  EXPECT_EQ(a.share.lastPicture.rgba, card.image().rgba);

  // Composing the same pair again from a fresh base gives the first card back: nothing
  // drawn earlier lingers in the base picture.
  a.setPair("Rosa", "Tomas", 54);
  card.compose();
  EXPECT_EQ(card.image().rgba, first.rgba);
}

// The ink one person's name adds to the card: the card with that name alone, set against
// the card with neither.
struct NameInk {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool any() const { return right >= 0; }
};
NameInk inkOfName(CardApp& a, ShareCard& card, int person, const std::string& name) {
  a.setPair("", "", 54);
  card.compose();
  const Picture bare = card.image();
  a.setPair(person == 0 ? name : "", person == 1 ? name : "", 54);
  card.compose();
  const Picture& with = card.image();
  NameInk ink;
  for (int y = 0; y < with.height; ++y)
    for (int x = 0; x < with.width; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * with.width + x) * 4;
      if (!std::equal(&with.rgba[i], &with.rgba[i] + 4, &bare.rgba[i])) {
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x + 1);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y + 1);
      }
    }
  return ink;
}

// However long, a name keeps to its own half of the card, clear of the middle, and inside
// the card's border.
TEST(ShareCardNames, EachNameStaysInItsOwnHalfAndOnTheCard) {
  sdl::CardPainter painter;
  ASSERT_TRUE(painter.ok());
  CardApp a(&painter);
  ShareCard card(*a.app);
  const std::string names[] = {
      "MAR\xC3\x8D" "A GUADALUPE FERN\xC3\x81NDEZ DE LA CONCEPCI\xC3\x93N RODR\xC3\x8DGUEZ",
      "BARTHOLOMEW FEATHERSTONEHAUGH-WORTHINGTON",
      "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
      "JOS\xC3\x89 N\xC3\x9A\xC3\x91" "EZ",
      std::string("ANA ").append(100000, 'M'),
      [] {
        std::string name("A");
        for (int i = 0; i < 60000; ++i) name += "\xCC\x81";
        return name + " B";
      }(),
      "ROSA",
  };
  constexpr int kMiddle = 250, kHalfGap = 10, kBorder = 15;
  for (const std::string& name : names) {
    SCOPED_TRACE(name.substr(0, 60));
    const NameInk one = inkOfName(a, card, 0, name), two = inkOfName(a, card, 1, name);
    ASSERT_TRUE(one.any());
    ASSERT_TRUE(two.any());
    EXPECT_GE(one.left, kBorder);
    EXPECT_LE(one.right, kMiddle - kHalfGap);
    EXPECT_GE(two.left, kMiddle + kHalfGap);
    EXPECT_LE(two.right, 500 - kBorder);
    for (const NameInk& ink : {one, two}) {
      EXPECT_GE(ink.top, kBorder);
      EXPECT_LE(ink.bottom, 130) << "the names stay at the top of the card";
    }
  }
}

// An accent on a capital of the second line keeps clear of the first line's letters.
TEST(ShareCardNames, AccentsOnTheSecondLineDoNotTouchTheFirst) {
  sdl::CardPainter painter;
  ASSERT_TRUE(painter.ok());
  // Rows of ink of one line drawn alone, in a box like the card's.
  const auto rows = [&](const std::string& text) {
    Picture p{500, 200, std::vector<std::uint8_t>(500 * 200 * 4)};
    TextBox box{"card", 30, 0xFFD11B, -8, Align::Left, 15, 15, 225, 180};
    box.minSize = 18;
    box.ellipsis = true;
    box.lineClearance = 3;
    painter.drawText(p, text, box);
    std::vector<bool> inked(200);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 500; ++x) inked[y] = inked[y] || p.rgba[(static_cast<std::size_t>(y) * 500 + x) * 4 + 3] > 0;
    return inked;
  };
  const std::vector<bool> first = rows("JOS\xC3\x89 Y");
  std::size_t firstBottom = first.size();
  while (firstBottom > 0 && !first[firstBottom - 1]) --firstBottom;
  for (const char* second : {"N\xC3\x9A\xC3\x91" "EZ", "\xC3\x81NGEL", "\xC3\x89LAN", "NUNEZ"}) {
    const std::vector<bool> inked = rows(std::string("JOS\xC3\x89 Y\n") + second);
    // Below the first line's lowest ink, at least two empty rows before the second line.
    std::size_t y = firstBottom;
    while (y < inked.size() && !inked[y]) ++y;
    EXPECT_GE(y, firstBottom + 2) << second;
    EXPECT_LT(y, inked.size()) << "the second line is drawn: " << second;
  }
}

}  // namespace
}  // namespace md
