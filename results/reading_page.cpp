/*
 * Fills the first results page with a line naming both people and their signs, and below it the
 * reading for that pair of signs. Both first names are derived once from the stored names; the
 * line may shorten them, the reading gets them whole.
 */
#include "app/layout.h"
#include "results/first_names.h"
#include "results/page_parts.h"
#include "results/pages.h"

namespace md {

using namespace results;

namespace {

// However long a first name, the line keeps room for both people and both signs.
constexpr std::size_t kMostNameCharacters = 20;

}  // namespace

void fillReadingPage(Element& page, const Texts& texts, const AppState& s) {
  const ZodiacSign z1 = signOf(s, 0), z2 = signOf(s, 1);
  const std::string first1 = displayedFirstName(storedNameOf(s, 0));
  const std::string first2 = displayedFirstName(storedNameOf(s, 1));

  addPageTitle(page, "readingtitle", texts, "results.page1.title");
  TextStyle names = textStyle("body-bold", 36, kCaptionInk, Align::Center, 1, 22);
  names.wrap = true;
  names.ellipsis = true;
  // A first name of 21 characters shows its first 19 and "…"; one of 20 stays whole. Wrapping and
  // the ellipsis set above deal with what is still too wide.
  addText(page, "readingnames", layout::kReadingNames, names,
          texts.facts(z1).symbol + "  " + shortenedTo(first1, kMostNameCharacters) + "  &  " +
              shortenedTo(first2, kMostNameCharacters) + "  " + texts.facts(z2).symbol);

  TextStyle reading = textStyle("body", 32, kInk, Align::Left, 0, kReadingMinSize);
  reading.wrap = true;
  addText(page, "guidancedisplay", layout::kReading, reading, texts.reading(z1, z2, first1, first2));
}

}  // namespace md
