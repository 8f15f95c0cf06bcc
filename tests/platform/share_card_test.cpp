// The share card: what it is composed of, the message of each copy, what a share hands the
// share sheet, and the log line of each outcome.
#include "results/share_card.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compose/screens.h"
#include "platform/sdl/card/card_painter.h"
#include "testkit/recording.h"

namespace md {
namespace {

// A share sheet that keeps what it is handed and passes on an outcome only when a test calls
// report(). Support is fixed at construction, so a test can take either path.
class TestShareSheet : public ShareSheet {
 public:
  struct Sent {
    std::string message;
    Picture image;
    std::string link;
  };
  explicit TestShareSheet(bool supported) : supported_(supported) {}
  void init() override {}
  bool isSupported() const override { return supported_; }
  void onOutcome(std::function<void(const ShareOutcome&)> handler) override { handler_ = std::move(handler); }
  void share(const std::string& message, const Picture& image, const std::string& link) override {
    sent.push_back({message, image, link});
  }
  // An outcome as the platform would report it later.
  bool report(const ShareOutcome& o) {
    // Calling an empty std::function throws, so a missing handler is told by the return value
    // instead; the test of an unsupported sheet relies on that false.
    if (!handler_) return false;
    handler_(o);
    return true;
  }
  std::vector<Sent> sent;

 private:
  bool supported_;
  std::function<void(const ShareOutcome&)> handler_;
};

// Writes down every drawing asked of it, over a blank card.
class RecordingPainter : public Painter {
 public:
  Picture copyOf(const std::string& artwork) override {
    calls.push_back("copy " + artwork);
    // The card's real size, with four zero bytes to a pixel, so the width and height checks hold
    // without loading artwork.
    return Picture{500, 520, std::vector<std::uint8_t>(500 * 520 * 4)};
  }
  void drawText(Picture&, const std::string& text, const TextBox& b) override {
    // The text comes first, in brackets, so that a test can cut the line at "]" and compare the
    // name alone. The minimum size, ellipsis and clearance are written only when set, which makes
    // an option switched on or off show up as a changed string.
    calls.push_back("text [" + text + "] " + b.font + " " + std::to_string(b.size) + " #" + hex(b.color) + " ls" +
                    std::to_string(b.lineSpacing) + " " + alignName(b.align) + " at " + std::to_string(b.left) + "," +
                    std::to_string(b.top) + " " + std::to_string(b.width) + "x" + std::to_string(b.height) +
                    (b.minSize > 0 ? " min" + std::to_string(b.minSize) : "") + (b.ellipsis ? " ellipsis" : "") +
                    (b.lineClearance > 0 ? " clear" + std::to_string(b.lineClearance) : ""));
  }
  void drawTurned(Picture&, const std::string& artwork, double degrees, double x, double y) override {
    char text[128];
    // One decimal is enough for the angle and hides floating-point noise: a score of 54 is written
    // as -82.8.
    std::snprintf(text, sizeof text, "turned %s %.1f at %g,%g", artwork.c_str(), degrees, x, y);
    calls.push_back(text);
  }
  std::vector<std::string> calls;

 private:
  static std::string hex(std::uint32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(c));
    return text;
  }
  static const char* alignName(Align a) { return a == Align::Left ? "left" : a == Align::Right ? "right" : "centre"; }
};

// The app with a share sheet of the test's own, so outcomes can be reported at will.
struct CardApp {
  // Members are built in the order they are declared, so the recorders must stay above services,
  // which is put together from them, and services above app. The painter may be null, for tests
  // that need no picture.
  explicit CardApp(Painter* painter, bool supported = true)
      : share(supported), services{store, ads, share, log, [] { return std::string("en"); }, [] {}, AppConfig{}, painter} {
    app = std::make_unique<App>(services, composeScreens);
    // Every play the stage asks for becomes one string, such as "button from on", so tests can
    // compare the feedback of a tap as plain text.
    app->stage.onPlay = [this](const Element& e, const std::string& from) { plays.push_back(e.name + " from " + from); };
  }
  void setPair(const std::string& name1, const std::string& name2, int score) {
    app->state.person[0].NombreStored = name1;
    app->state.person[1].NombreStored = name2;
    // The first name is what stands before the first blank: "Tomas de la Cruz" gives "Tomas".
    // Without a blank, find returns npos and substr keeps the whole name, and an empty name stays
    // empty.
    app->state.primernombre[0] = name1.substr(0, name1.find(' '));
    app->state.primernombre[1] = name2.substr(0, name2.find(' '));
    app->state.result.porcientoflecha = score;
  }

  MemoryStoreOpener store;
  RecordingAds ads{nullptr};
  TestShareSheet share;
  RecordingLog log{nullptr};
  Services services;
  std::unique_ptr<App> app;
  std::vector<std::string> plays;
};

TEST(ShareCardArrow, TurnsFromTheHundredMarkByOnePointEightDegreesAPoint) {
  const struct {
    int score;
    double degrees;
  } cases[] = {{100, 0}, {96, -7.2}, {54, -82.8}, {50, -90}, {30, -126}, {0, -180}};
  for (const auto& c : cases) EXPECT_NEAR(arrowDegrees(c.score), c.degrees, 1e-9) << c.score;
}

TEST(ShareCardCompose, DrawsBaseNamesScoreAndArrowInThatOrder) {
  RecordingPainter painter;
  CardApp a(&painter);
  a.setPair("Rosa Maria", "Tomas de la Cruz", 54);
  ShareCard card(*a.app);
  card.compose();
  const std::vector<std::string> expected = {
      "copy icon",
      // Each name in its own half, 20 pixels apart at the middle; lines start at 15 and end at 485.
      "text [Rosa\nMaria] Americana_BT 30 #FFD11B ls-8 left at 15,15 225x400 min18 ellipsis clear3",
      "text [Tomas\nde la Cruz] Americana_BT 30 #FFD11B ls-8 right at 260,15 225x400 min18 ellipsis clear3",
      "text [54%] Americana_BT 65 #FFD11B ls0 centre at 15,320 500x400",
      "turned flecha2 -82.8 at 250,199",
  };
  // The whole list is compared, so an extra, missing or reordered drawing fails as surely as a
  // wrong one. The order matters on the card too, since later drawings land on top of earlier
  // ones.
  EXPECT_EQ(painter.calls, expected);
  EXPECT_EQ(card.image().width, 500);
  EXPECT_EQ(card.image().height, 520);
}

// Two apps get the same pair; one card is composed at once and the other only told of the arrival.
// The composed one supplies the expected calls, so the test holds whatever the exact drawings are.
TEST(ShareCardCompose, AnArrivalDrawsNothingAndTheShareDrawsWhatTheArrivalSaw) {
  RecordingPainter drawnAtOnce, drawnLater;
  CardApp now(&drawnAtOnce), later(&drawnLater);
  now.setPair("Rosa Maria", "Tomas", 54);
  later.setPair("Rosa Maria", "Tomas", 54);
  ShareCard composed(*now.app), arrived(*later.app);
  composed.compose();
  arrived.arrive();
  EXPECT_TRUE(drawnLater.calls.empty());
  EXPECT_TRUE(arrived.image().empty());
  // What changes after the arrival is not on this arrival's card.
  later.setPair("Lucia", "Mateo", 96);
  arrived.share(false);
  arrived.share(true);
  // Two shares were made but the calls equal those of a single compose(), so the second share must
  // reuse the picture. The names drawn are also those from before setPair changed them.
  EXPECT_EQ(drawnLater.calls, drawnAtOnce.calls);
  ASSERT_EQ(later.share.sent.size(), 2u);
  EXPECT_EQ(later.share.sent[1].image.width, 500);
}

// Only the first blank turns into a line break. In "Lu  Chen" the second of the two blanks
// therefore survives, at the start of the second line.
TEST(ShareCardCompose, WithoutNameBlocksBreaksTheStoredNamesAtTheirFirstBlankOnly) {
  const struct {
    const char* stored;
    const char* shown;
  } cases[] = {{"Rosa", "Rosa"}, {"Ana Sofia de la Vega", "Ana\nSofia de la Vega"}, {"Lu  Chen", "Lu\n Chen"}};
  for (const auto& c : cases) {
    RecordingPainter painter;
    CardApp a(&painter);
    a.setPair(c.stored, "Tomas", 30);
    ShareCard card(*a.app);
    card.compose();
    ASSERT_GE(painter.calls.size(), 2u);
    // Call 0 is the copy of the base picture and call 1 the first person's name; the cut after "]"
    // leaves out font and position, which the test above covers.
    EXPECT_EQ(painter.calls[1].substr(0, painter.calls[1].find(']') + 1), std::string("text [") + c.shown + "]");
  }
}

// A null painter is a valid setup: compose() must return normally and leave the picture empty.
TEST(ShareCardCompose, WithoutAPainterTheCardStaysEmpty) {
  CardApp a(nullptr);
  a.setPair("Rosa", "Tomas", 54);
  ShareCard card(*a.app);
  card.compose();
  EXPECT_TRUE(card.image().empty());
}

// The Spanish copy joins the names with "y", but with "e" before a name that begins with an i
// sound, as in "José e Iñés". The last case makes sure that inserted names are neither searched
// for slots again nor taken as a format string.
TEST(ShareCardMessage, EachCopySendsItsOwnMessageCharacterForCharacter) {
  const struct {
    bool spanish;
    const char *first1, *first2, *message;
  } cases[] = {
      {false, "Rosa", "Tomas", "Love compatibility between Rosa & Tomas. Get your own Matchdial here: "},
      {true, "Rosa", "Tomas", "Compatibilidad amorosa entre Rosa y Tomas. Consigue tu propio Matchdial aquí: "},
      {false, "Mcdonald", "Deandre", "Love compatibility between Mcdonald & Deandre. Get your own Matchdial here: "},
      {true, "José", "Iñés", "Compatibilidad amorosa entre José e Iñés. Consigue tu propio Matchdial aquí: "},
      {false, "Ölga", "Ærin", "Love compatibility between Ölga & Ærin. Get your own Matchdial here: "},
      // A name is inserted as it stands, even one that looks like a slot.
      {false, "{2}", "%s", "Love compatibility between {2} & %s. Get your own Matchdial here: "},
  };
  for (const auto& c : cases) {
    CardApp a(nullptr);
    // Only the first names are set, not the stored full names, so the message can draw on nothing
    // else. With no painter either, it also shows that a share goes out without a picture.
    a.app->state.primernombre[0] = c.first1;
    a.app->state.primernombre[1] = c.first2;
    ShareCard card(*a.app);
    card.share(c.spanish);
    ASSERT_EQ(a.share.sent.size(), 1u);
    EXPECT_EQ(a.share.sent[0].message, c.message);
    EXPECT_EQ(a.share.sent[0].link, a.services.config.storeLink);
    EXPECT_EQ(a.plays, std::vector<std::string>{"button from on"});
  }
}

// An unsupported sheet must receive nothing, yet each tap still gives its feedback, hence two
// plays for two shares.
TEST(ShareCardShare, WithoutAShareSheetTheTapOnlyPlaysTheFeedback) {
  CardApp a(nullptr, /*supported=*/false);
  a.setPair("Rosa", "Tomas", 54);
  ShareCard card(*a.app);
  card.compose();
  card.share(false);
  card.share(true);
  EXPECT_TRUE(a.share.sent.empty());
  EXPECT_EQ(a.plays, (std::vector<std::string>{"button from on", "button from on"}));
  // Start-up routed nothing, so no outcome can reach the log.
  EXPECT_FALSE(a.share.report({ShareOutcomeType::Completed, "x", ""}));
}

TEST(ShareCardShare, OneArrivalSendsOnePictureAndTheNextArrivalANewOne) {
  sdl::CardPainter painter;
  ASSERT_TRUE(painter.ok());
  CardApp a(&painter);
  ShareCard card(*a.app);
  a.setPair("Rosa", "Tomas", 54);
  card.compose();
  card.share(false);
  card.share(false);
  ASSERT_EQ(a.share.sent.size(), 2u);
  // Copied rather than referenced, because a later share grows the vector of sent items and may
  // move its elements.
  const Picture first = a.share.sent[0].image;
  EXPECT_EQ(first.width, 500);
  EXPECT_EQ(first.height, 520);
  EXPECT_EQ(first.rgba, a.share.sent[1].image.rgba);

  a.setPair("Lucia", "Mateo", 96);
  card.compose();
  card.share(true);
  ASSERT_EQ(a.share.sent.size(), 3u);
  // A different pair and score must change the bytes; otherwise the picture of the earlier arrival
  // was sent again.
  EXPECT_NE(a.share.sent[2].image.rgba, first.rgba);
  EXPECT_EQ(a.share.sent[2].image.rgba, card.image().rgba);

  // Composing the same pair again from a fresh base gives the first card back: nothing
  // drawn earlier lingers in the base picture.
  a.setPair("Rosa", "Tomas", 54);
  card.compose();
  EXPECT_EQ(card.image().rgba, first.rgba);
}

// The ink one person's name adds to the card: the card with that name alone, set against
// the card with neither.
struct NameInk {
  // The starting values lie beyond any pixel, so the first inked one sets all four edges. Right
  // and bottom are exclusive, and a right edge still at -1 means no ink was found.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool any() const { return right >= 0; }
};
NameInk inkOfName(CardApp& a, ShareCard& card, int person, const std::string& name) {
  a.setPair("", "", 54);
  card.compose();
  // Copied, so that composing again below cannot change the picture used for comparison.
  const Picture bare = card.image();
  a.setPair(person == 0 ? name : "", person == 1 ? name : "", 54);
  card.compose();
  const Picture& with = card.image();
  NameInk ink;
  for (int y = 0; y < with.height; ++y)
    for (int x = 0; x < with.width; ++x) {
      // Four bytes to a pixel, row after row: x = 3, y = 2 on a card 500 wide starts at (2 * 500 +
      // 3) * 4 = 4012.
      const std::size_t i = (static_cast<std::size_t>(y) * with.width + x) * 4;
      if (!std::equal(&with.rgba[i], &with.rgba[i] + 4, &bare.rgba[i])) {
        // One pixel at x = 15 gives left 15 and right 16, so right - left is the width of the ink.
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
  // Some literals are split because a hex escape swallows every hex digit after it, and a
  // following A or E would become part of the byte. The two generated names stress length in
  // different ways: 100,000 wide letters, and one letter carrying 60,000 combining accents, which
  // add bytes but hardly any width.
  const std::string names[] = {
      "MAR\xC3\x8D" "A GUADALUPE FERN\xC3\x81NDEZ DE LA CONCEPCI\xC3\x93N RODR\xC3\x8DGUEZ",
      "BARTHOLOMEW FEATHERSTONEHAUGH-WORTHINGTON",
      "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
      "JOS\xC3\x89 N\xC3\x9A\xC3\x91" "EZ",
      "ANA " + std::string(100000, 'M'),
      "A" + [] { std::string marks; for (int i = 0; i < 60000; ++i) marks += "\xCC\x81"; return marks; }() + " B",
      "ROSA",
  };
  // The left name may reach 250 - 10 = 240 and the right one may start at 260; the outer limits
  // are 15 and 500 - 15 = 485.
  constexpr int kMiddle = 250, kHalfGap = 10, kBorder = 15;
  for (const std::string& name : names) {
    // Cut to 60 bytes so that a failure does not print a name of 100,000 letters.
    SCOPED_TRACE(name.substr(0, 60));
    const NameInk one = inkOfName(a, card, 0, name), two = inkOfName(a, card, 1, name);
    // These must come first: with no ink the edges keep their starting values, left at 1 << 30 and
    // right at -1, and every bound below would pass.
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
    // Font, size, colour, spacing and left edge match the first name's box in the compose test;
    // only the height is smaller, to fit this 200-row picture.
    TextBox box{"Americana_BT", 30, 0xFFD11B, -8, Align::Left, 15, 15, 225, 180};
    box.minSize = 18;
    box.ellipsis = true;
    box.lineClearance = 3;
    painter.drawText(p, text, box);
    std::vector<bool> inked(200);
    // A row counts as inked once any of its pixels has an alpha above zero, the fourth byte. The
    // picture starts fully transparent, so any alpha comes from the text.
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 500; ++x) inked[y] = inked[y] || p.rgba[(static_cast<std::size_t>(y) * 500 + x) * 4 + 3] > 0;
    return inked;
  };
  const std::vector<bool> first = rows("JOS\xC3\x89 Y");
  // Ends up one past the lowest inked row, so it is the first row free of the first line.
  std::size_t firstBottom = first.size();
  while (firstBottom > 0 && !first[firstBottom - 1]) --firstBottom;
  for (const char* second : {"N\xC3\x9A\xC3\x91" "EZ", "\xC3\x81NGEL", "\xC3\x89LAN", "NUNEZ"}) {
    // The first line is drawn again above the second, so ink at or below firstBottom belongs to
    // the second line.
    const std::vector<bool> inked = rows(std::string("JOS\xC3\x89 Y\n") + second);
    // Below the first line's lowest ink, at least two empty rows before the second line.
    std::size_t y = firstBottom;
    while (y < inked.size() && !inked[y]) ++y;
    // If the first line ends at row 39, firstBottom is 40 and rows 40 and 41 must be empty, so y
    // is at least 42.
    EXPECT_GE(y, firstBottom + 2) << second;
    // Without a second line the scan runs to the end at 200, which would satisfy the check above.
    EXPECT_LT(y, inked.size()) << "the second line is drawn: " << second;
  }
}

// The log line is the outcome's name and its two texts joined by "::", with empty texts kept, so a
// cancelled share ends in four colons. The failed case holds printf directives that must come out
// unchanged.
TEST(ShareCardOutcome, EachOutcomeIsLoggedAsItStands) {
  const struct {
    ShareOutcome outcome;
    const char* line;
  } cases[] = {
      {{ShareOutcomeType::Completed, "mail", ""}, "completed::mail::"},
      {{ShareOutcomeType::Cancelled, "", ""}, "cancelled::::"},
      {{ShareOutcomeType::Failed, "%s%n", "%n%s%x"}, "failed::%s%n::%n%s%x"},
  };
  CardApp a(nullptr);
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    ASSERT_TRUE(a.share.report(c.outcome));
    expected.push_back(c.line);
  }
  // Comparing all lines also shows that starting the app logged nothing of its own.
  EXPECT_EQ(a.log.lines, expected);
}

}  // namespace
}  // namespace md
