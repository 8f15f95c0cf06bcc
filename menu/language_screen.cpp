/*
 * Creates the language buttons, the switches and their lamps, and keeps the lamps in step with the
 * settings. The constructor makes every lamp dark, and setUp then lights them from the current
 * settings and binds the taps, so it has to run before the screen is of use. A tap changes the
 * setting in memory, updates the lamps, plays the click and, if there is a cookie, writes the
 * value and flushes it.
 */
#include "menu/language_screen.h"

#include "menu/menu_parts.h"

namespace md {

using namespace menu;

namespace {

// The names are bases to which a copy adds its suffix: on the Spanish copy "buteng" becomes
// "buteng2" and "burbulang1" becomes "burbulang1b".
struct LanguageRow {
  const char* button;   // + the copy's language suffix
  const char* lamp;     // + the copy's lamp suffix
  const char* handler;  // + the copy's language suffix
  const char* label;    // content key
};

// In the order of the languages: English, then Spanish.
constexpr LanguageRow kRows[2] = {
    {"buteng", "burbulang1", "escogeenglish", "language.english"},
    {"butspan", "burbulang2", "escogespanish", "language.spanish"},
};

// Switches kept for good, each under its own key, below the languages.
struct SwitchRow {
  // For a switch, the button, lamp, handler and label follow the same naming rules as for a
  // language.
  LanguageRow names;
  bool AppSettings::*setting;
  const char* key;
  double stepY;  // below English
};
// Each row ties a switch to its AppSettings member and stored key, so toggle and showSwitches need
// no case per switch. The row index is also the index of its button and lamp.
constexpr SwitchRow kSwitchRows[LanguageScreen::kSwitches] = {
    {{"butsound", "burbusound", "togglesound", "language.sound"}, &AppSettings::sound, "sound", layout::kSoundRowStepY},
    {{"butvibra", "burbuvibra", "togglevibra", "language.vibration"}, &AppSettings::haptics, "haptics",
     layout::kVibrationRowStepY},
};

}  // namespace

LanguageScreen::LanguageScreen(App& app, Element& screen, const MenuCopy& copy) : app_(app), copy_(copy) {
  // Labels are taken from the copy's own language once, here; choosing another language later does
  // not rewrite them.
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
  for (int i = 0; i < kSwitches; ++i) {
    const SwitchRow& row = kSwitchRows[i];
    Element& button = addArtwork(screen, std::string(row.names.button) + copy.languageSuffix, "lang_button", "off",
                                 shifted(layout::kLanguageButton, 0, row.stepY));
    addText(button, "label", layout::kSwitchLabel, plaqueStyle(50), texts.ui(row.names.label));
    switchButtons_[i] = &button;
    switchLamps_[i] = &addArtwork(screen, std::string(row.names.lamp) + copy.lampSuffix, "lamp", "off",
                                  shifted(layout::kLanguageLamp, 0, row.stepY));
  }
}

// The lamps are read afresh on every entry because the other language copy changes the same
// settings. Button i chooses kLanguageInfo[i], so that table and kRows must list the languages in
// the same order.
void LanguageScreen::setUp() {
  showChoice(app_.state.settings.language);
  showSwitches();
  for (int i = 0; i < 2; ++i)
    app_.stage.bind(std::string(kRows[i].handler) + copy_.languageSuffix, buttons_[i], Event::Tap,
                    [this, i](const EventInfo&) { choose(kLanguageInfo[i].language); });
  for (int i = 0; i < kSwitches; ++i)
    app_.stage.bind(std::string(kSwitchRows[i].names.handler) + copy_.languageSuffix, switchButtons_[i], Event::Tap,
                    [this, i](const EventInfo&) { toggle(i); });
}

void LanguageScreen::toggle(int i) {
  const SwitchRow& row = kSwitchRows[i];
  // A reference into the shared settings through the row's member pointer: for i = 1 it is the
  // haptics flag, and the flip below changes the app's state directly.
  bool& setting = app_.state.settings.*row.setting;
  setting = !setting;
  showSwitches();
  // The sound's own click is heard only when the sound has just come on.
  app_.playClick();
  // Without a cookie the switch still works, but only in memory. The flush follows at once so that
  // the change does not wait for a later write.
  if (app_.cookie) {
    app_.cookie->writeBool(row.key, setting);
    app_.cookie->flush();
  }
}

void LanguageScreen::showSwitches() {
  for (int i = 0; i < kSwitches; ++i)
    switchLamps_[i]->look = app_.state.settings.*kSwitchRows[i].setting ? "on" : "off";
}

void LanguageScreen::choose(Language language) {
  app_.state.settings.language = language;
  showChoice(language);
  app_.playClick();
  if (app_.cookie) {
    // The language is stored as a yes-or-no value made by spanishFlag, not as a code, so this key
    // has room for two languages only.
    app_.cookie->writeBool(kLanguageStoreKey, spanishFlag(language));
    app_.cookie->flush();
  }
}

// Sets both lamps every time, so the one for the previous language goes dark without being
// remembered.
void LanguageScreen::showChoice(Language language) {
  for (int i = 0; i < 2; ++i) lamps_[i]->look = kLanguageInfo[i].language == language ? "on" : "off";
}

}  // namespace md
