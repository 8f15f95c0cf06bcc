/*
 * Fills the results page that sets two people's zodiac signs side by side. fillSignsPage reads
 * each sign and stored name from the state, has addColumn build one column per person, and closes
 * with a single line that elementsKey picks for their two elements. Labels and facts are looked up
 * in the Texts passed in, so the caller decides the language.
 */
#include <algorithm>
#include <iterator>

#include "app/layout.h"
#include "content/sign_vocabulary.h"
#include "results/first_names.h"
#include "results/page_parts.h"
#include "results/pages.h"

namespace md {

using namespace results;

namespace {

// The value shown is the ui text whose key is `prefix` joined to what the `fact` member holds, so
// each value a fact can take needs its own ui text.
struct FactRow {
  const char* caption;
  std::string SignFacts::*fact;
  const char* prefix;  // of the ui key that names the fact
};
constexpr FactRow kFactRows[] = {{"page4.element", &SignFacts::element, "element."},
                                 {"page4.quality", &SignFacts::quality, "quality."},
                                 {"page4.planet", &SignFacts::planet, "planet."}};

// `p` is 0 or 1: 0 puts the column at minus kFactsColumnX, 1 at plus, and p + 1 goes into the
// element names to keep the two columns' names distinct.
void addColumn(Element& page, const Texts& texts, ZodiacSign sign, const std::string& firstName, int p) {
  const std::string n = std::to_string(p + 1);
  const double x = (p == 0 ? -1 : 1) * layout::kFactsColumnX;
  const SignFacts& facts = texts.facts(sign);
  TextStyle name = textStyle("display", 46, kHeadingInk, Align::Center, 1, 24);
  name.ellipsis = true;
  addText(page, "factsname" + n, layout::kFactsName, name, firstName, x, 0);
  addSignIcon(page, "factssign" + n, layout::kFactsIcon, texts, sign, x);
  addText(page, "factssignname" + n, layout::kFactsSignName,
          textStyle("body-bold", 32, kCaptionInk, Align::Center, 2, 22), signTitle(texts, sign), x, 0);
  const TextStyle caption = textStyle("condensed-bold", 24, kCaptionInk, Align::Center, 3, 16);
  const TextStyle value = textStyle("body-bold", 32, kInk, Align::Center, 1, 20);
  for (std::size_t i = 0; i < std::size(kFactRows); ++i) {
    const FactRow& row = kFactRows[i];
    const double y = layout::kFactsRowFirstY + static_cast<double>(i) * layout::kFactsRowStep;
    // For person 2's third row this is "2_3", giving factcaption2_3 and factvalue2_3, two row
    // steps below the first.
    const std::string suffix = n + "_" + std::to_string(i + 1);
    addText(page, "factcaption" + suffix, layout::kFactsCaption, caption, texts.ui(row.caption), x, y);
    addText(page, "factvalue" + suffix, layout::kFactsValue, value, texts.ui(row.prefix + facts.*row.fact), x,
            y + layout::kFactsValueDrop);
  }
}

}  // namespace

// Puts the pair in kElements order, so swapping the two people gives the same key and one text
// serves both orders. An element not in kElements ranks after the listed ones.
std::string elementsKey(const std::string& element1, const std::string& element2) {
  auto rank = [](const std::string& e) { return std::find(kElements.begin(), kElements.end(), e) - kElements.begin(); };
  const bool inOrder = rank(element1) <= rank(element2);
  return "elements." + (inOrder ? element1 : element2) + "+" + (inOrder ? element2 : element1);
}

void fillSignsPage(Element& page, const Texts& texts, const AppState& s) {
  const ZodiacSign z1 = signOf(s, 0), z2 = signOf(s, 1);
  addPageTitle(page, "signstitle", texts, "results.page4.title");
  addColumn(page, texts, z1, displayedFirstName(storedNameOf(s, 0)), 0);
  addColumn(page, texts, z2, displayedFirstName(storedNameOf(s, 1)), 1);
  Element& divider = addAt(page, "factsdivider", layout::kFactsDivider);
  divider.artwork = "divider";
  TextStyle line = textStyle("body", 34, kInk, Align::Center, 0, 22);
  line.wrap = true;
  addText(page, "elementsline", layout::kElementsLine, line,
          texts.ui(elementsKey(texts.facts(z1).element, texts.facts(z2).element)));
}

}  // namespace md
