#pragma once
// The four results pages. Each fills itself once, from the state, when the screen is built,
// and keeps what it shows; both languages run the same code.
#include <string>

#include "app/app_state.h"
#include "content/content.h"
#include "results/results_copies.h"
#include "stage/element.h"

namespace md {

// The page's control name: screen1 .. screen4 on the English strip, screen1e .. on the Spanish.
inline std::string pageName(int page, Language lang) {
  std::string name = "screen" + std::to_string(page);
  return name.append(rowFor(kResultsCopies, lang).pageSuffix);
}

// Page 1: the reading of the pair of signs with both first names in it.
void fillReadingPage(Element& page, const Texts& texts, const AppState& s);
// Page 2: the four percentages, the badge, both signs' icons, pros and cons.
void fillNumerologyPage(Element& page, const Texts& texts, const AppState& s);
// Page 3: both signs' likes and dislikes.
void fillLikesPage(Element& page, const Texts& texts, const AppState& s);
// Page 4: each first name with its sign's element, quality and ruling planet, and how the
// two elements meet.
void fillSignsPage(Element& page, const Texts& texts, const AppState& s);

// The key of the line on how two elements meet ("elements.fire+air"), in either order.
std::string elementsKey(const std::string& element1, const std::string& element2);

}  // namespace md
