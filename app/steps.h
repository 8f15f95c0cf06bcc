#pragma once
// The app's flow states and the areas the Back key tells apart, as types. Their names in
// the dump, the replay and the browser probe come from one table, in steps.cpp.
#include <iosfwd>
#include <string>
#include <vector>

#include "content/content.h"
#include "stage/flow.h"

namespace md {

// In the order of the sequence.
enum class Step {
  Startup,
  Intro,
  Start,           // the main-screen set-up
  FirstPerson,     // entering the first person (holds)
  SecondPerson,    // entering the second person (holds)
  Reveal,          // the calculation and the gauge
  Results,         // the English results (holds)
  ResultsSpanish,  // the Spanish results (holds)
  ResultsClosing,  // the doors closing over the results, then Start
  MenuOpening,     // the doors opening on the menu
  MainMenu,        // (holds)
  // The four menu screens, English then Spanish (each holds).
  Instructions,
  ScoreInfo,
  Skins,
  LanguageSettings,
  InstructionsSpanish,
  ScoreInfoSpanish,
  SkinsSpanish,
  LanguageSettingsSpanish,
  MenuClosing,  // the doors closing over the menu, then Start
};

// Where the user is, for the Back key.
enum class Area {
  Main,        // the main screen
  Results,     // the results and the doors closing over them
  MainMenu,    // the main menu and the doors closing over it
  MenuScreen,  // a menu screen
};

using AppFlow = Flow<Step>;

// The sequence with every state's name, length and holding.
const std::vector<FlowStateDef>& appFlowStates();

const std::string& stepName(Step s);
// Whether the flow shows the intro's last step, which the next tick leaves.
bool onIntrosLastStep(const AppFlow& flow);
// "?" for a value outside the enum.
const char* areaName(Area a);

// The steps that come in one copy per language.
struct LanguageSteps {
  Language language;
  Step results;
  Step firstMenuScreen;
};
inline constexpr LanguageSteps kLanguageSteps[] = {
    {Language::English, Step::Results, Step::Instructions},
    {Language::Spanish, Step::ResultsSpanish, Step::InstructionsSpanish},
};
static_assert(oneRowPerLanguage(kLanguageSteps));

inline constexpr int kMenuScreens = 4;
// Menu screen `entry` (1 to 4) of a language's copy.
Step menuScreenStep(int entry, Language language);
bool isMenuScreen(Step s);

std::ostream& operator<<(std::ostream& os, Step s);
std::ostream& operator<<(std::ostream& os, Area a);

}  // namespace md
