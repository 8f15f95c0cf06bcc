// The share card: where its names, score and arrow stand, the message of each copy, what a
// share hands the share sheet, and the log line of each outcome.
#include "results/share_card.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/results/card_app.h"

namespace md {
namespace {

using testing::CardApp;

// The noting painter hands out a base of this size and the layout checks below are worked out from
// it, so the two must stay in step.
constexpr int kCardWidth = 500, kCardHeight = 520;

// Keeps what it was asked to draw, over a blank card of the card's size.
class NotingPainter : public Painter {
 public:
  struct Text {
    std::string text;
    TextBox box;
  };
  struct Turned {
    std::string artwork;
    double degrees, x, y;
  };
  // The blank is 500 by 520 at four bytes a pixel, 1,040,000 zero bytes, which gives the composed
  // image a real size. The draw calls below leave it untouched and only note their arguments.
  Picture copyOf(const std::string& artwork) override {
    bases.push_back(artwork);
    return Picture{kCardWidth, kCardHeight, std::vector<std::uint8_t>(kCardWidth * kCardHeight * 4)};
  }
  void drawText(Picture&, const std::string& text, const TextBox& box) override { texts.push_back({text, box}); }
  void drawTurned(Picture&, const std::string& artwork, double degrees, double x, double y) override {
    turned.push_back({artwork, degrees, x, y});
  }
  // The texts and the arrow's turn, in the order drawn.
  std::vector<std::string> drawn() const {
    // The list goes by kind: bases, then texts, then turned artworks, each kind in call order.
    // Boxes and positions are left out, so two lists are equal when artworks, texts and angles
    // agree.
    std::vector<std::string> out = bases;
    for (const Text& t : texts) out.push_back(t.text);
    for (const Turned& t : turned) out.push_back(t.artwork + " " + std::to_string(t.degrees));
    return out;
  }
  // Matches the whole text, line breaks included, and gives null when nothing matches. The pointer
  // goes into the vector, so a later drawText can leave it dangling.
  const Text* textOf(const std::string& text) const {
    auto it = std::find_if(texts.begin(), texts.end(), [&](const Text& t) { return t.text == text; });
    return it == texts.end() ? nullptr : &*it;
  }

  std::vector<std::string> bases;
  std::vector<Text> texts;
  std::vector<Turned> turned;
};

TEST(ShareCardArrow, TurnsFromTheHundredMarkByOnePointEightDegreesAPoint) {
  const struct {
    int score;
    double degrees;
  } cases[] = {{100, 0}, {96, -7.2}, {54, -82.8}, {50, -90}, {30, -126}, {0, -180}};
  // The angle is (score - 100) * 1.8, so 54 gives -46 * 1.8 = -82.8. The tolerance is there
  // because 1.8 has no exact binary form.
  for (const auto& c : cases) EXPECT_NEAR(arrowDegrees(c.score), c.degrees, 1e-9) << c.score;
}

// Each name keeps to its own half, clear of the middle and of the border, at the top; the
// score stands centred beneath them; the arrow turns about the gauge's pivot.
TEST(ShareCardCompose, NamesInTheirHalvesTheScoreCentredAndTheArrowOnItsMark) {
  constexpr int kBorder = 15, kMiddle = kCardWidth / 2, kHalfGap = 10;
  // Declared before the app that holds its address, so it is destroyed after it.
  NotingPainter painter;
  CardApp a(&painter);
  a.setPair("Rosa Maria", "Tomas de la Cruz", 54);
  ShareCard card(*a.app);
  card.compose();
  EXPECT_EQ(painter.bases, std::vector<std::string>{"icon"});
  EXPECT_EQ(card.image().width, kCardWidth);
  EXPECT_EQ(card.image().height, kCardHeight);
  // Two names and the score, and nothing else, may be written on the card.
  ASSERT_EQ(painter.texts.size(), 3u);

  const NotingPainter::Text* one = painter.textOf("Rosa\nMaria");
  const NotingPainter::Text* two = painter.textOf("Tomas\nde la Cruz");
  const NotingPainter::Text* score = painter.textOf("54%");
  // Stops the test here if a text was not found, since the checks below dereference all three
  // pointers.
  ASSERT_TRUE(one && two && score);
  EXPECT_EQ(one->box.align, Align::Left);
  EXPECT_EQ(one->box.left, kBorder) << "person 1's lines start at the border";
  // The left name runs from 15 to 250 - 10 = 240, a box 225 wide.
  EXPECT_EQ(one->box.left + one->box.width, kMiddle - kHalfGap);
  EXPECT_EQ(two->box.align, Align::Right);
  EXPECT_EQ(two->box.left, kMiddle + kHalfGap);
  // The right name mirrors it, from 260 to 485, so the two boxes keep 20 px between them.
  EXPECT_EQ(two->box.left + two->box.width, kCardWidth - kBorder) << "person 2's lines end at the border";
  for (const NotingPainter::Text* name : {one, two}) {
    EXPECT_EQ(name->box.top, kBorder);
    EXPECT_GT(name->box.minSize, 0) << "a long name gets smaller before it is cut";
    EXPECT_LT(name->box.minSize, name->box.size);
    EXPECT_TRUE(name->box.ellipsis);
    EXPECT_GT(name->box.lineClearance, 0) << "an accent keeps clear of the line above";
  }
  EXPECT_EQ(one->box.font, two->box.font);
  EXPECT_EQ(one->box.size, two->box.size);
  EXPECT_EQ(score->box.align, Align::Center);
  // Twice the left edge plus the width is twice the centre: 500 + 30 = 530 puts the centre at 265,
  // which is 15 to the right of the card's own middle at 250.
  EXPECT_EQ(score->box.left * 2 + score->box.width, kCardWidth + 2 * kBorder) << "centred on the card's text area";
  EXPECT_GT(score->box.top, one->box.top);
  EXPECT_GT(score->box.size, one->box.size);

  ASSERT_EQ(painter.turned.size(), 1u);
  EXPECT_EQ(painter.turned[0].artwork, "flecha2");
  // The score of 54 turns the arrow to -82.8 degrees; the point checked next is the pivot it turns
  // about.
  EXPECT_DOUBLE_EQ(painter.turned[0].degrees, arrowDegrees(54));
  EXPECT_EQ(painter.turned[0].x, 250);
  EXPECT_EQ(painter.turned[0].y, 199);
}

TEST(ShareCardCompose, AnArrivalDrawsNothingAndTheShareDrawsWhatTheArrivalSaw) {
  // Two apps with the same pair and a painter each: one card is composed at once, the other only
  // arrives, and their drawings are compared at the end.
  NotingPainter drawnAtOnce, drawnLater;
  CardApp now(&drawnAtOnce), later(&drawnLater);
  now.setPair("Rosa Maria", "Tomas", 54);
  later.setPair("Rosa Maria", "Tomas", 54);
  ShareCard composed(*now.app), arrived(*later.app);
  composed.compose();
  arrived.arrive();
  EXPECT_TRUE(drawnLater.drawn().empty());
  EXPECT_TRUE(arrived.image().empty());
  // What changes after the arrival is not on this arrival's card.
  later.setPair("Lucia", "Mateo", 96);
  arrived.share(Language::English);
  arrived.share(Language::Spanish);
  // The other card was composed once, so equality also shows that two shares together draw a
  // single card, in the first language and the second alike.
  EXPECT_EQ(drawnLater.drawn(), drawnAtOnce.drawn());
  EXPECT_TRUE(drawnLater.textOf("Rosa\nMaria") && drawnLater.textOf("54%"));
  // Drawn once, yet handed to the share sheet on both taps.
  ASSERT_EQ(later.share.shares, 2);
  EXPECT_EQ(later.share.lastPicture.width, kCardWidth);
}

TEST(ShareCardCompose, BreaksTheStoredNamesAtTheirFirstBlankOnly) {
  const struct {
    const char* stored;
    // Only the first blank turns into a line break. In the last row the second of the two blanks
    // therefore stays, at the head of the second line.
    const char* shown;
  } cases[] = {{"Rosa", "Rosa"}, {"Ana Sofia de la Vega", "Ana\nSofia de la Vega"}, {"Lu  Chen", "Lu\n Chen"}};
  for (const auto& c : cases) {
    NotingPainter painter;
    CardApp a(&painter);
    a.setPair(c.stored, "Tomas", 30);
    ShareCard card(*a.app);
    card.compose();
    const NotingPainter::Text* name = painter.textOf(c.shown);
    ASSERT_TRUE(name) << c.stored;
    EXPECT_EQ(name->box.align, Align::Left) << c.stored;
  }
}

TEST(ShareCardCompose, WithoutAPainterTheCardStaysEmpty) {
  CardApp a(nullptr);
  a.setPair("Rosa", "Tomas", 54);
  ShareCard card(*a.app);
  card.compose();
  // With no painter there is no base to copy, and compose must get through that without a picture.
  EXPECT_TRUE(card.image().empty());
}

TEST(ShareCardMessage, EachCopySendsItsOwnMessageCharacterForCharacter) {
  const struct {
    bool spanish;
    // The row with Iñés expects "e" where the other Spanish row has "y", as Spanish changes the
    // word before an i sound. The accented names must also come through unchanged.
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
    // A new app for each row, so the share count and the played clips start from nothing.
    CardApp a(nullptr);
    a.app->state.firstName[0] = c.first1;
    a.app->state.firstName[1] = c.first2;
    ShareCard card(*a.app);
    // Shared without a compose or an arrival first and without a painter: the message and link
    // must still go out.
    card.share(languageOfFlag(c.spanish));
    ASSERT_EQ(a.share.shares, 1);
    EXPECT_EQ(a.share.lastMessage, c.message);
    // The link travels in its own field, which is why the message stops after "here: " with a
    // trailing blank.
    EXPECT_EQ(a.share.lastLink, a.services.config.storeLink);
    EXPECT_EQ(a.plays, std::vector<std::string>{"button from on"});
  }
}

TEST(ShareCardShare, WithoutAShareSheetTheTapOnlyPlaysTheFeedback) {
  CardApp a(nullptr, /*supported=*/false);
  a.setPair("Rosa", "Tomas", 54);
  ShareCard card(*a.app);
  card.compose();
  card.share(Language::English);
  card.share(Language::Spanish);
  // The button clip plays for each tap, but nothing is handed on, even though the card was
  // composed beforehand.
  EXPECT_EQ(a.share.shares, 0);
  EXPECT_EQ(a.plays, (std::vector<std::string>{"button from on", "button from on"}));
  // Start-up routed nothing, so no outcome can reach the log.
  EXPECT_FALSE(a.share.report({ShareOutcomeType::Completed, "x", ""}));
}

TEST(ShareCardOutcome, EachOutcomeIsLoggedAsItStands) {
  const struct {
    ShareOutcome outcome;
    // The line is outcome, target and error joined by "::", so two empty parts leave four colons
    // in a row. The percent signs in the last row must be logged as plain characters, not read as
    // a format.
    const char* line;
  } cases[] = {
      {{ShareOutcomeType::Completed, "mail", ""}, "completed::mail::"},
      {{ShareOutcomeType::Cancelled, "", ""}, "cancelled::::"},
      {{ShareOutcomeType::Failed, "%s%n", "%n%s%x"}, "failed::%s%n::%n%s%x"},
  };
  // One app serves all the rows, so the log must gather their lines in the order reported.
  CardApp a(nullptr);
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    ASSERT_TRUE(a.share.report(c.outcome));
    expected.push_back(c.line);
  }
  EXPECT_EQ(a.log.lines, expected);
}

}  // namespace
}  // namespace md
