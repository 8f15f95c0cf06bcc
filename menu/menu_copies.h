#pragma once
// The menu screens come in an English and a Spanish copy with the same logic; this table
// is all that tells the two apart.
#include "app/steps.h"

namespace md {

struct MenuCopy {
  Language language;
  const char* backButton;      // the copy's way back to the main menu
  const char* colourSuffix;    // color1 / color1b, cambiocolor1 / cambiocolor1b
  const char* languageSuffix;  // buteng / buteng2, escogeenglish / escogeenglish2
  const char* lampSuffix;      // burbulang1 / burbulang1b
  const char* mainMenuLook;    // the main menu's backdrop, lettered in the language
};

inline constexpr MenuCopy kMenuCopies[2] = {
    {Language::English, "gobackmenu", "", "", "", "menu"},
    {Language::Spanish, "regresarmenu", "b", "2", "b", "menu2"},
};
static_assert(oneRowPerLanguage(kMenuCopies));

}  // namespace md
