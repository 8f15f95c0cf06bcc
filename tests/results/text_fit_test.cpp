// Every text of the results fits its area: the estimate itself on a few texts whose room is
// known, then every page for every pair of signs in both languages, at its smallest size.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "results/page_parts.h"
#include "results/pages.h"
#include "results/text_fit.h"
#include "tests/results/results_fixture.h"

namespace md {
namespace {

struct Wrap {
  const char* text;
  double boxWidth;
  int lines;
};

// Body font at size 20: a small letter is guessed at 11 px, a blank at 6.8.
constexpr Wrap kWraps[] = {
    {"", 100, 1},
    {"aaaa aaaa", 200, 1},  // 44 + 6.8 + 44
    {"aaaa aaaa", 90, 2},
    {"aaaa\naaaa", 1000, 2},
    {"aaaaaaaaaaaaaaaaaaaa", 100, 3},  // 220 px cut into lines of 9 letters
    {"aa aaaaaaaaaaaaaaaaaaaa", 100, 4},
};

TEST(TextFit, WrapsAtBlanksBreaksAtNewlinesAndCutsWordsWiderThanALine) {
  TextStyle body;
  body.wrap = true;
  for (const Wrap& w : kWraps) EXPECT_EQ(fit::lineCount(w.text, body, 20, w.boxWidth), w.lines) << w.text;
  // A word cut in pieces does not count as fitting, however much height there is.
  EXPECT_FALSE(fit::fits("aaaaaaaaaaaaaaaaaaaa", body, 20, 100, 1000));
  EXPECT_TRUE(fit::fits("aaaaaaaa aaaaaaaa", body, 20, 100, 2 * 25));
  EXPECT_FALSE(fit::fits("aaaaaaaa aaaaaaaa", body, 20, 100, 2 * 25 - 1));
}

TEST(TextFit, CapitalsAndLetterSpacingTakeMoreRoom) {
  TextStyle plain;
  TextStyle spaced = plain;
  spaced.letterSpacing = 3;
  EXPECT_GT(fit::lineWidth("ARIES", plain, 30), fit::lineWidth("aries", plain, 30));
  EXPECT_DOUBLE_EQ(fit::lineWidth("aries", spaced, 30), fit::lineWidth("aries", plain, 30) + 5 * 3);
  // Without wrap, a line wider than the box does not fit however tall the box is.
  EXPECT_FALSE(fit::fits("ARIES TAURUS", plain, 30, 100, 1000));
}

// Every drawn text below `e`, with the page it is on.
void eachText(const Element& e, const std::function<void(const Element&)>& f) {
  if (e.hasText && !e.text.empty()) f(e);
  for (const auto& c : e.children()) eachText(*c, f);
}

AppState pair(ZodiacSign a, ZodiacSign b, bool badge) {
  AppState s;
  // Long first names, so that the readings that name them often are at their longest.
  s.person[0].name = "MAXIMILIANUS WOLFENSTEIN";
  s.person[1].name = "CONSTANTINOS PAPADOPOULOS";
  s.result.person[0].zodiac = a;
  s.result.person[1].zodiac = b;
  s.result.sexualMatch = badge;
  s.result.loveScore = s.result.attractionScore = s.result.lifeScore = s.result.lifePathScore = 90;
  return s;
}

using PageFill = void (*)(Element&, const Texts&, const AppState&);
constexpr PageFill kFills[] = {fillReadingPage, fillNumerologyPage, fillLikesPage, fillSignsPage};

TEST(TextFit, EveryPageTextFitsItsAreaForEveryPairInBothLanguages) {
  const Content content;
  int checked = 0;
  for (Language lang : {Language::English, Language::Spanish})
    for (ZodiacSign a : kAllSigns)
      for (ZodiacSign b : kAllSigns)
        for (bool badge : {false, true}) {
          const AppState s = pair(a, b, badge);
          for (int n = 0; n < 4; ++n) {
            Element page(pageName(n + 1, lang));
            kFills[n](page, content.texts(lang), s);
            eachText(page, [&](const Element& e) {
              ++checked;
              EXPECT_TRUE(fit::fitsItsBox(e)) << pageName(n + 1, lang) << "." << e.name << " for " << signName(a) << "+"
                                              << signName(b) << ": " << e.text;
            });
          }
        }
  EXPECT_GT(checked, 2 * 144 * 2 * 40);
}

TEST(TextFit, TheLongestReadingStillFitsAtTheReadingsSmallestSize) {
  // The reading is the one text that has to shrink; find the longest and check it directly.
  const Content content;
  std::string longest;
  for (Language lang : {Language::English, Language::Spanish})
    for (ZodiacSign a : kAllSigns)
      for (ZodiacSign b : kAllSigns) {
        const std::string r = content.texts(lang).reading(a, b, "Maximilianus", "Constantinos");
        if (r.size() > longest.size()) longest = r;
      }
  Element page("screen1");
  fillReadingPage(page, content.texts(Language::English), pair(ZodiacSign::Aries, ZodiacSign::Aries, false));
  const Element& area = *page.child("guidancedisplay");
  EXPECT_EQ(area.style.minSize, results::kReadingMinSize);
  EXPECT_TRUE(area.style.wrap);
  EXPECT_TRUE(fit::fits(longest, area.style, area.style.minSize, area.width, area.height)) << longest;
}

TEST(TextFit, TheHeaderHoldsLongNamesAndBothDates) {
  for (const char* language : {"en", "es"}) {
    testing::ResultsApp a(language, testing::Someone{"MAXIMILIANUS WOLFENSTEIN", "SEPTEMBER", 9, 30, 1990},
                          testing::Someone{"CONSTANTINOS PAPADOPOULOS", "SEPTIEMBRE", 9, 28, 1988});
    eachText(a.el("resultsheader"),
             [&](const Element& e) { EXPECT_TRUE(fit::fitsItsBox(e)) << e.name << ": " << e.text; });
    for (const char* button : {"botonexit", "botonrestart", "botonshare"}) {
      const Element& label = a.el(std::string(button) + a.sfx() + "." + button + "label");
      EXPECT_TRUE(fit::fitsItsBox(label)) << label.text;
    }
  }
}

}  // namespace
}  // namespace md
