#pragma once
// The language screen (menu entry 4), one per language copy: a button and an indicator
// lamp for each language, and under them the sound's button and lamp. The screen keeps
// its own language; only its lamps move.
#include "app/app.h"
#include "menu/menu_copies.h"

namespace md {

class LanguageScreen {
 public:
  LanguageScreen(App& app, Element& screen, const MenuCopy& copy);

  // Runs after the common menu-screen set-up on every entry.
  void setUp();
  // escogeenglish / escogespanish (escogeenglish2 / escogespanish2 on the Spanish copy).
  void choose(bool spanish);
  // Turns the sound on or off for good.
  void toggleSound();

 private:
  void showChoice(bool spanish);
  void showSound();

  App& app_;
  const MenuCopy& copy_;
  Element* buttons_[2] = {nullptr, nullptr};  // English, Spanish
  Element* lamps_[2] = {nullptr, nullptr};
  Element* soundButton_ = nullptr;
  Element* soundLamp_ = nullptr;
};

}  // namespace md
