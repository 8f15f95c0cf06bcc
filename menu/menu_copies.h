#pragma once
// The menu screens come in an English and a Spanish copy with the same logic; this table
// is all that tells the two apart.
#include <string>

#include "content/content.h"

namespace md {

struct MenuCopy {
  Language language;
  const char* stateSuffix;     // menuscreen1 / menuscreen1e
  const char* backButton;      // the copy's way back to the main menu
  const char* colourSuffix;    // color1 / color1b, cambiocolor1 / cambiocolor1b
  const char* languageSuffix;  // buteng / buteng2, escogeenglish / escogeenglish2
  const char* lampSuffix;      // burbulang1 / burbulang1b
};

inline constexpr MenuCopy kMenuCopies[2] = {
    {Language::English, "", "gobackmenu", "", "", ""},
    {Language::Spanish, "e", "regresarmenu", "b", "2", "b"},
};

inline constexpr int kMenuScreens = 4;

inline const MenuCopy& menuCopyFor(bool spanish) { return kMenuCopies[spanish ? 1 : 0]; }

// The state of menu screen `entry` (1 to 4) in a copy: "menuscreen3", "menuscreen3e".
inline std::string menuScreenState(int entry, const MenuCopy& copy) {
  return "menuscreen" + std::to_string(entry) + copy.stateSuffix;
}

}  // namespace md
