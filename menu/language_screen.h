#pragma once
// The language screen (menu entry 4), one per language copy: a button and an indicator
// lamp for each language, and under them the switches for sound and vibration. The screen keeps
// its own language; only its lamps move.
#include "app/app.h"
#include "menu/menu_copies.h"
#include "stage/element_ref.h"

namespace md {

class LanguageScreen {
 public:
  LanguageScreen(App& app, Element& screen, const MenuCopy& copy);

  // Runs after the common menu-screen set-up on every entry.
  void setUp();
  // escogeenglish / escogespanish (escogeenglish2 / escogespanish2 on the Spanish copy).
  void choose(Language language);
  // The switches under the languages: the sound, then the vibration.
  static constexpr int kSwitches = 2;
  // Turns switch i on or off for good.
  void toggle(int i);

 private:
  void showChoice(Language language);
  void showSwitches();

  App& app_;
  const MenuCopy& copy_;
  ElementRef buttons_[2];  // English, Spanish
  ElementRef lamps_[2];
  ElementRef switchButtons_[kSwitches];
  ElementRef switchLamps_[kSwitches];
};

}  // namespace md
