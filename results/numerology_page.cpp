/*
 * Fills the second results page from the calculated result: a table-driven column of percentages,
 * a badge for a sexual match, and a row of traits for each person. Whether the badge shows is
 * decided once and passed down, because it also moves the column of numbers aside. A result that
 * is not there yet still gives a complete page, with zeros and no badge.
 */
#include <iterator>

#include "app/layout.h"
#include "results/page_parts.h"
#include "results/pages.h"

namespace md {

using namespace results;

namespace {

// One line of the column: the value's control name, the caption's text key, and the member of the
// result to read. The member pointer lets a single loop serve scores that are separate fields.
struct NumberRow {
  const char* control;
  const char* caption;
  Maybe<int> CompatibilityResult::*value;
};
constexpr NumberRow kRows[] = {
    {"lovecompatibility", "results.caption.love", &CompatibilityResult::loveScore},
    {"physicalattraction", "results.caption.attraction", &CompatibilityResult::attractionScore},
    {"lifetogether", "results.caption.life", &CompatibilityResult::lifeScore},
    {"lifepathnumber", "results.caption.lifepath", &CompatibilityResult::lifePathScore},
};

// A score that was not calculated reads as "0%".
std::string percent(const Maybe<int>& v) { return std::to_string(v.value_or(0)) + "%"; }

void addNumbers(Element& page, const Texts& texts, const CompatibilityResult& r, bool badge) {
  // With the badge, the captions and values move right together and stay one column; the
  // captions' box keeps its right edge, so it narrows by the shift.
  const double shift = badge ? layout::kBadgeShift : 0;
  // The captions hang on a parent of their own that carries the shift, while the values take it as
  // dx.
  Element& labels = page.add("labelsnumerology");
  labels.x = shift;
  layout::Spot captionSpot = layout::kNumberCaption;
  captionSpot.w -= shift;
  // The spot's x is its middle. With a shift of 40, a box from 100 to 300 becomes x 180 and w 160,
  // from 100 to 260; the parent's shift then puts it from 140 to 300.
  captionSpot.x -= shift / 2;
  const TextStyle value = textStyle("display", 44, kHeadingInk, Align::Right, 0, 30);
  const TextStyle caption = textStyle("condensed-bold", 30, kInk, Align::Left, 2, 20);
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const double y = layout::kNumberRowFirstY + static_cast<double>(i) * layout::kNumberRowStep;
    addText(page, kRows[i].control, layout::kNumberValue, value, percent(r.*kRows[i].value), shift, y);
    addText(labels, "caption" + std::to_string(i + 1), captionSpot, caption, texts.ui(kRows[i].caption), 0, y);
  }

  // The seal is made even without a match and only its opacity hides it, so the control exists on
  // the page either way.
  Element& seal = addAt(page, "sexcompatible", layout::kBadge);
  seal.artwork = "badge";
  seal.opacity = badge ? 1 : 0;
  // Small enough that the longest word clears the seal's inner gold ring.
  TextStyle words = textStyle("condensed-bold", 17, kLightInk, Align::Center, 0, 14);
  words.wrap = true;
  addText(seal, "sexcompatiblewords", layout::kBadgeWords, words, texts.ui("results.badge"));
}

// Lays out person p's row (0 or 1): the spots are those of the first row, moved down by y, and the
// control names count from 1.
void addTraits(Element& page, const Texts& texts, ZodiacSign sign, int p) {
  const std::string n = std::to_string(p + 1);
  const double y = layout::kTraitsRowFirstY + p * layout::kTraitsRowStep;
  const SignLists& lists = texts.lists(sign);
  addSignIcon(page, "signos" + n, layout::kTraitsIcon, texts, sign, 0, y);
  addText(page, "signname" + n, layout::kTraitsSignName,
          textStyle("condensed-bold", 26, kCaptionInk, Align::Center, 2, 18), signTitle(texts, sign), 0, y);
  const TextStyle heading = textStyle("condensed-bold", 28, kHeadingInk, Align::Left, 3, 20);
  addText(page, "proshead" + n, layout::kProsHeading, heading, texts.ui("results.pros"), 0, y);
  addText(page, "conshead" + n, layout::kConsHeading, heading, texts.ui("results.cons"), 0, y);
  const TextStyle list = textStyle("condensed-bold", 24, kInk, Align::Left, 1.5, 17);
  addText(page, "pros" + n, layout::kProsList, list, joinLines(lists.pros), 0, y);
  addText(page, "cons" + n, layout::kConsList, list, joinLines(lists.cons), 0, y);
}

}  // namespace

void fillNumerologyPage(Element& page, const Texts& texts, const AppState& s) {
  const CompatibilityResult& r = s.result;
  addPageTitle(page, "numerologytitle", texts, "results.page2.title");
  addNumbers(page, texts, r, r.sexualMatch.value_or(false));
  for (int p = 0; p < 2; ++p) addTraits(page, texts, signOf(s, p), p);
}

}  // namespace md
