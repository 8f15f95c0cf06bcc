/*
 * Fills the third results page with one block per person: the sign's line, two headings and two
 * lists. Both blocks use the same spots and styles, and only the vertical shift and the number in
 * the control names differ. Signs come from the state, words from the texts of the page's
 * language.
 */
#include "app/layout.h"
#include "results/page_parts.h"
#include "results/pages.h"

namespace md {

using namespace results;

void fillLikesPage(Element& page, const Texts& texts, const AppState& s) {
  addPageTitle(page, "likestitle", texts, "results.page3.title");
  const TextStyle sign = textStyle("body-bold", 32, kCaptionInk, Align::Center, 2, 22);
  const TextStyle heading = textStyle("condensed-bold", 26, kHeadingInk, Align::Left, 3, 18);
  const TextStyle list = textStyle("condensed-bold", 22, kInk, Align::Left, 1, 16);
  for (int p = 0; p < 2; ++p) {
    const std::string n = std::to_string(p + 1);
    const ZodiacSign z = signOf(s, p);
    const SignLists& lists = texts.lists(z);
    // The shift is handed to addText as dy, so block 2 lies exactly one step below block 1.
    const double top = layout::kLikesBlockFirstY + p * layout::kLikesBlockStep;
    // Symbol and title are one text, so they are centred and shrunk together.
    const std::string signLine = texts.facts(z).symbol + "  " + signTitle(texts, z);
    addText(page, "likessign" + n, layout::kLikesSign, sign, signLine, 0, top);
    addText(page, "likeshead" + n, layout::kLikesHeading, heading, texts.ui("results.likes"), 0, top);
    addText(page, "dislikeshead" + n, layout::kDislikesHeading, heading, texts.ui("results.dislikes"), 0, top);
    addText(page, "likes" + n, layout::kLikesList, list, joinLines(lists.likes), 0, top);
    addText(page, "dislikes" + n, layout::kDislikesList, list, joinLines(lists.dislikes), 0, top);
  }
}

}  // namespace md
