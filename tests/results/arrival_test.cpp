// Arriving at the results: the copy of the language in force, page 2, the header moved in
// from the main screen, the first names, the one interstitial, and the way out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/layout.h"
#include "content/content.h"
#include "results/share_card.h"
#include "tests/results/results_fixture.h"

namespace md {
namespace {

using testing::ResultsApp;
using testing::Someone;

struct Copy {
  const char* language;
  const char* state;
  const char* own;    // a control of the copy shown
  const char* other;  // the same control of the other copy
  // Position of the copy in state().page: 0 for English, 1 for Spanish. 1 - index is therefore the
  // other copy, whose entry has no value while it is not shown.
  int index;
};

constexpr Copy kCopies[] = {{"en", "results", "screenguide", "screenguide2", 0},
                            {"es", "resultados", "screenguide2", "screenguide", 1}};

TEST(ResultsArrival, HoldsOnPageTwoOfTheCopyOfTheLanguage) {
  for (const Copy& c : kCopies) {
    SCOPED_TRACE(c.language);
    ResultsApp a(c.language);
    EXPECT_EQ(a.app().flow.label(), c.state);
    EXPECT_TRUE(a.app().flow.holding());
    EXPECT_EQ(a.state().area, Area::Results);
    EXPECT_EQ(a.state().page[c.index], 2);
    EXPECT_FALSE(a.state().page[1 - c.index].has_value());
    EXPECT_DOUBLE_EQ(a.el(c.own).x, 480);
    EXPECT_FALSE(a.exists(c.other));
    // The strip's handlers and the side areas' taps are on the shown copy.
    const std::string sfx = c.index == 1 ? "2" : "";
    for (const char* control : {"screenguide", "lateralizquierdo", "lateralderecho", "botonexit", "botonrestart"})
      EXPECT_FALSE(a.el(control + sfx).bindings().empty()) << control;
    EXPECT_TRUE(a.el("flechaslados").clip->playing);
  }
}

TEST(ResultsArrival, ShowsTheInterstitialThatStartUpLoadedAndLoadsNoOther) {
  ResultsApp a;
  EXPECT_EQ(a.rec.count("ad", "showInterstitial"), 1);
  EXPECT_EQ(a.rec.count("ad", "loadInterstitial"), 1);  // the one of start-up
  // A second arrival shows an interstitial again, so that count goes to 2, while the loads stay at
  // start-up's 1.
  a.arriveAgain();
  EXPECT_EQ(a.rec.count("ad", "showInterstitial"), 2);
  EXPECT_EQ(a.rec.count("ad", "loadInterstitial"), 1);
}

TEST(ResultsArrival, TheHeaderTakesTheRevealsControlsFromTheMainScreen) {
  ResultsApp a;
  Element& header = a.el("resultsheader");
  for (const char* name :
       {"namelines1", "namelines2", "date1", "date2", "score", "percentsign", "divisornombres", "scoreword"}) {
    SCOPED_TRACE(name);
    // Exactly one element of the name on the whole stage means that the control was moved; a copy
    // left behind on the main screen would make it two.
    ASSERT_EQ(a.app().stage.findAll(name).size(), 1u);
    Element& e = a.el(name);
    EXPECT_EQ(e.parent(), &header);
    EXPECT_TRUE(e.shown());
  }
  EXPECT_FALSE(a.app().layer(Layer::Main).visible);
  EXPECT_EQ(a.el("namelines1").text, "ROSA\nVEGA");
  EXPECT_EQ(a.el("namelines2").text, "TOMAS\nLUNA");
  EXPECT_EQ(a.el("date1").text, "MARCH 7, 1990");
  EXPECT_EQ(a.el("date2").text, "NOVEMBER 25, 1988");
  EXPECT_EQ(a.el("score").text, "54");
  EXPECT_EQ(a.el("scoreword").text, a.texts(Language::English).ui("results.scoreword"));
  // The rows: the names side by side with the divider between, the dates beneath.
  EXPECT_LT(a.el("namelines1").stageBounds().right, a.el("divisornombres").stageBounds().left);
  EXPECT_GT(a.el("namelines2").stageBounds().left, a.el("divisornombres").stageBounds().right);
  EXPECT_GT(a.el("date1").y, a.el("namelines1").y);
}

TEST(ResultsArrival, ScoreWordStandsBesideEveryTwoDigitScore) {
  ResultsApp a;
  for (int score = 30; score <= 96; ++score) {
    // The score is set in the state with no calculation run, and arriving again makes the header
    // take it up.
    a.state().result.needlePercent = score;
    a.arriveAgain();
    Element& s = a.el("score");
    ASSERT_EQ(s.text, std::to_string(score));
    const auto number = s.stageBounds(), percent = a.el("percentsign").stageBounds(),
               word = a.el("scoreword").stageBounds();
    // The 1e-9 absorbs rounding in the bounds, so edges that just touch pass.
    EXPECT_LE(number.right, percent.left + 1e-9) << score;
    EXPECT_LE(percent.right, word.left + 1e-9) << score;
    // The word's place is the same for all 67 scores, so the number and the sign must fit to its
    // left however wide their digits are.
    EXPECT_EQ(a.el("scoreword").x, layout::kResultsScoreWord.x) << score;
  }
}

struct Names {
  std::string typed;
  // The first blank becomes the line break and later ones stay: "mARY jane smith" gives "mARY"
  // over "jane smith".
  std::string lines;  // the header's name block
  // The words left after one leading blank is dropped: "  ann lee" becomes " ann lee", whose split
  // at the blanks starts with an empty word.
  std::vector<std::string> pieces;
  // Made from the first of the pieces, so it is empty when that piece is. The leading É of
  // "ÉLODIE" is two bytes in UTF-8 and stays a whole capital while the rest goes to lower case.
  std::string first;
};

TEST(ResultsArrival, FirstNamesAreTheFirstWordCapitalised) {
  // The calculation drops one leading blank; a second one leaves an empty first word.
  const Names names[] = {{"mARY jane smith", "mARY\njane smith", {"mARY", "jane", "smith"}, "Mary"},
                         {" ann lee", "ann\nlee", {"ann", "lee"}, "Ann"},
                         {"  ann lee", "\nann lee", {"", "ann", "lee"}, ""},
                         {"ÉLODIE ROY", "ÉLODIE\nROY", {"ÉLODIE", "ROY"}, "Élodie"}};
  for (const Names& n : names) {
    SCOPED_TRACE(n.typed);
    ResultsApp a("en", Someone{n.typed, "MAY", 5, 2, 1991}, testing::kTomasLuna);
    EXPECT_EQ(a.state().nameWords[0], n.pieces);
    EXPECT_EQ(a.state().firstName[0], n.first);
    // The second person is the same in all cases, so an odd first name that spilled over into the
    // other entry would show.
    EXPECT_EQ(a.state().nameWords[1], (std::vector<std::string>{"TOMAS", "LUNA"}));
    EXPECT_EQ(a.state().firstName[1], "Tomas");
    EXPECT_EQ(a.el("namelines1").text, n.lines);
  }
}

TEST(ResultsArrival, RestartAndTheBackKeyCloseTheDoorsOntoAnEmptyMainScreen) {
  for (const char* how : {"tap @botonrestart", "key back"}) {
    SCOPED_TRACE(how);
    ResultsApp a;
    const int buttonsBefore = a.plays("button");
    testing::run(*a.driver, how);
    EXPECT_EQ(a.app().flow.label(), "regresar");
    // The tap plays the button's sound once and the back key plays none; taking the difference
    // leaves out sounds played before.
    EXPECT_EQ(a.plays("button") - buttonsBefore, std::string(how).starts_with("tap") ? 1 : 0);
    // Fourteen ticks carry the flow from "regresar" to "first"; the emptied names and results
    // layer are checked after that.
    a.driver->tick(14);
    EXPECT_EQ(a.app().flow.label(), "first");
    EXPECT_EQ(a.state().person[0].name, "");
    EXPECT_EQ(a.state().person[1].name, "");
    EXPECT_TRUE(a.app().layer(Layer::Results).children().empty());
    EXPECT_TRUE(a.app().layer(Layer::Main).visible);
    // Touches where the strip was no longer reach it.
    a.drag(-300);
    EXPECT_EQ(a.app().flow.label(), "first");
  }
}

TEST(ResultsArrival, AButtonLooksPressedWhileTheFingerIsOnIt) {
  ResultsApp a;
  Element& exit = a.el("botonexit");
  EXPECT_EQ(exit.look, "off");
  a.driver->down(exit.x, exit.y);
  EXPECT_EQ(exit.look, "on");
  a.driver->up(exit.x, 200);  // lifted elsewhere: no exit, and the button comes up
  EXPECT_EQ(exit.look, "off");
  EXPECT_FALSE(a.driver->quit());
}

TEST(ResultsArrival, ExitQuitsTheApp) {
  for (const char* language : {"en", "es"}) {
    ResultsApp a(language);
    testing::run(*a.driver, std::string("tap @botonexit") + a.sfx());
    EXPECT_TRUE(a.driver->quit()) << language;
    EXPECT_EQ(a.rec.count("quit"), 1);
  }
}

TEST(ResultsArrival, TheShareButtonSharesTheCardWithItsCopysMessage) {
  for (const Copy& c : kCopies) {
    SCOPED_TRACE(c.language);
    ResultsApp a(c.language);
    const Language lang = c.index == 1 ? Language::Spanish : Language::English;
    testing::run(*a.driver, std::string("tap @botonshare") + a.sfx());
    EXPECT_EQ(a.driver->share().shares, 1);
    // The expected message is built from the texts of the copy's language and the capitalised
    // first names of the fixture's default pair.
    EXPECT_EQ(a.driver->share().lastMessage, shareMessage(a.texts(lang), "Rosa", "Tomas"));
    EXPECT_EQ(a.plays("button"), 1);
  }
}

// Counts the cards begun; every picture it gives is a blank one.
struct CountingPainter : Painter {
  Picture copyOf(const std::string&) override {
    ++cards;
    // 2 by 2 pixels at 4 bytes each make the 16 zero bytes.
    return Picture{2, 2, std::vector<std::uint8_t>(16)};
  }
  void drawText(Picture&, const std::string&, const TextBox&) override {}
  void drawTurned(Picture&, const std::string&, double, double, double) override {}
  int cards = 0;
};

TEST(ResultsArrival, TheCardIsDrawnAtTheFirstShareOfAnArrivalOnly) {
  CountingPainter painter;
  // The painter is handed over as a plain pointer, so it is declared first and outlives the app.
  ResultsApp a("en", testing::kRosaVega, testing::kTomasLuna, &painter);
  a.driver->tick(30);
  EXPECT_EQ(painter.cards, 0);
  // Two shares within one arrival use one card, so shares reads 2 and cards 1.
  testing::run(*a.driver, "tap @botonshare\ntick 5\ntap @botonshare");
  EXPECT_EQ(a.driver->share().shares, 2);
  EXPECT_EQ(painter.cards, 1);
  // A new arrival draws nothing by itself, but the card of the last one no longer serves: the next
  // share draws the second.
  a.arriveAgain();
  EXPECT_EQ(painter.cards, 1);
  testing::run(*a.driver, "tap @botonshare");
  EXPECT_EQ(painter.cards, 2);
}

TEST(ResultsArrival, ASecondCalculationStartsAgainOnPageTwo) {
  ResultsApp a;
  // Leaving from page 4 makes sure that the page 2 found below comes from the new arrival and not
  // from the page last shown.
  a.goToPage(4);
  testing::run(*a.driver, "tap @botonrestart\ntick 14");
  PersonEntry& p = a.state().person[0];
  // The restart emptied the names, so they are written into the state in place of typing.
  p.name = "LUZ MAR";
  a.state().person[1].name = "EVA SOL";
  a.app().flow.goAndPlay(Step::Reveal);
  // The flow was put at the reveal, and 136 ticks play it through to the results.
  a.driver->tick(136);
  EXPECT_EQ(a.page(), 2);
  EXPECT_DOUBLE_EQ(a.stripX(), 480);
  EXPECT_EQ(a.state().firstName[0], "Luz");
  EXPECT_EQ(a.el("namelines1").text, "LUZ\nMAR");
}

}  // namespace
}  // namespace md
