/*
 * Supplies the results pages with placed elements, sign icons and values read from the state. The
 * makers shift a layout spot and pass it to the app's general makers, so a page can reuse one spot
 * for several rows.
 */
#include "results/page_parts.h"

#include <cctype>

#include "app/entry_texts.h"

namespace md::results {

Element& addAt(Element& parent, const std::string& name, const layout::Spot& spot, double dx, double dy) {
  return addPlaced(parent, name, shifted(spot, dx, dy));
}

Element& addText(Element& parent, const std::string& name, const layout::Spot& spot, const TextStyle& style,
                 const std::string& text, double dx, double dy) {
  return md::addText(parent, name, shifted(spot, dx, dy), style, text);
}

Element& addPageTitle(Element& page, const std::string& name, const Texts& texts, const std::string& key) {
  // Without dx and dy this call reaches md::addText, because the overload above has no defaults
  // for them.
  return addText(page, name, layout::kPageTitle, textStyle("display", 40, kHeadingInk, Align::Center, 2, 28),
                 texts.ui(key));
}

Element& addSignIcon(Element& parent, const std::string& name, const layout::Spot& spot, const Texts& texts,
                     ZodiacSign sign, double dx, double dy) {
  // The symbol is the element's own text, set at half the spot's height: 40 for a spot 80 high.
  Element& icon =
      addText(parent, name, spot, textStyle("body", spot.h * 0.5, kBrassLight), texts.facts(sign).symbol, dx, dy);
  icon.artwork = "medallion";
  icon.look = std::string(signName(sign));
  return icon;
}

std::string signTitle(const Texts& texts, ZodiacSign sign) {
  std::string key = "sign.";
  // A sign named "Aries" is looked up as "sign.aries". The cast to unsigned char matters because
  // tolower is undefined for negative values.
  for (char c : signName(sign)) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return texts.ui(key);
}

ZodiacSign signOf(const AppState& s, int p) { return s.result.person[p].zodiac.value_or(ZodiacSign::Aries); }

std::string storedNameOf(const AppState& s, int p) { return storedName(s.person[p]); }

}  // namespace md::results
