#include "menu/language_screen.h"

#include "menu/menu_parts.h"

namespace md {

using namespace menu;

namespace {

struct LanguageRow {
  const char* button;   // + the copy's language suffix
  const char* lamp;     // + the copy's lamp suffix
  const char* handler;  // + the copy's language suffix
  const char* label;    // content key
};

// English first, then Spanish; index 1 is "spanish".
constexpr LanguageRow kRows[2] = {
    {"buteng", "burbulang1", "escogeenglish", "language.english"},
    {"butspan", "burbulang2", "escogespanish", "language.spanish"},
};
constexpr LanguageRow kSoundRow = {"butsound", "burbusound", "togglesound", "language.sound"};

}  // namespace

LanguageScreen::LanguageScreen(App& app, Element& screen, const MenuCopy& copy) : app_(app), copy_(copy) {
  const Texts& texts = app.content().texts(copy.language);
  for (int i = 0; i < 2; ++i) {
    const LanguageRow& row = kRows[i];
    Element& button = addArtwork(screen, std::string(row.button) + copy.languageSuffix, "lang_button", "off",
                                 shifted(layout::kLanguageButton, 0, layout::kLanguageStepY * i));
    addText(button, "label", layout::kLanguageLabel, plaqueStyle(50), texts.ui(row.label));
    buttons_[i] = &button;
    lamps_[i] = &addArtwork(screen, std::string(row.lamp) + copy.lampSuffix, "lamp", "off",
                            shifted(layout::kLanguageLamp, 0, layout::kLanguageStepY * i));
  }
  soundButton_ = &addArtwork(screen, std::string(kSoundRow.button) + copy.languageSuffix, "lang_button", "off",
                             shifted(layout::kLanguageButton, 0, layout::kSoundRowStepY));
  addText(*soundButton_, "label", layout::kLanguageLabel, plaqueStyle(50), texts.ui(kSoundRow.label));
  soundLamp_ = &addArtwork(screen, std::string(kSoundRow.lamp) + copy.lampSuffix, "lamp", "off",
                           shifted(layout::kLanguageLamp, 0, layout::kSoundRowStepY));
}

void LanguageScreen::setUp() {
  showChoice(app_.state.settings.spanish);
  showSound();
  for (int i = 0; i < 2; ++i)
    app_.stage.bind(std::string(kRows[i].handler) + copy_.languageSuffix, buttons_[i], Event::Tap,
                    [this, i](const EventInfo&) { choose(i == 1); });
  app_.stage.bind(std::string(kSoundRow.handler) + copy_.languageSuffix, soundButton_, Event::Tap,
                  [this](const EventInfo&) { toggleSound(); });
}

void LanguageScreen::toggleSound() {
  const bool on = !app_.state.settings.sound;
  app_.state.settings.sound = on;
  showSound();
  // Heard only when the sound has just come on.
  app_.playClick();
  if (app_.cookie) {
    app_.cookie->writeBool("sound", on);
    app_.cookie->flush();
  }
}

void LanguageScreen::showSound() { soundLamp_->look = app_.state.settings.sound ? "on" : "off"; }

void LanguageScreen::choose(bool spanish) {
  app_.state.settings.spanish = spanish;
  showChoice(spanish);
  app_.playClick();
  if (app_.cookie) {
    app_.cookie->writeBool("spanish", spanish);
    app_.cookie->flush();
  }
}

void LanguageScreen::showChoice(bool spanish) {
  lamps_[0]->look = spanish ? "off" : "on";
  lamps_[1]->look = spanish ? "on" : "off";
}

}  // namespace md
