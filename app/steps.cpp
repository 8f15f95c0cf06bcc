/*
 * Keeps one table row per step and turns the rows into the state list that the helpers here read.
 * Steps double as indexes: stepName and onIntrosLastStep cast a Step to a position in that list,
 * so the table must follow the enum's order, which is checked at compile time. Area names are
 * looked up the same way in their own array.
 */
#include "app/steps.h"

#include <ostream>

namespace md {
namespace {

struct StepRow {
  Step step;
  const char* label;
  int length;
  bool holds;
};

constexpr StepRow kSteps[] = {
    {Step::Startup, "startup", 1, false},
    {Step::Intro, "intro", 75, false},
    {Step::Start, "start", 1, false},
    {Step::FirstPerson, "first", 1, true},
    {Step::SecondPerson, "second", 1, true},
    {Step::Reveal, "calculo", 136, false},
    {Step::Results, "results", 1, true},
    {Step::ResultsSpanish, "resultados", 1, true},
    {Step::ResultsClosing, "regresar", 14, false},
    {Step::MenuOpening, "menu", 18, false},
    {Step::MainMenu, "mainmenu", 1, true},
    {Step::Instructions, "menuscreen1", 1, true},
    {Step::ScoreInfo, "menuscreen2", 1, true},
    {Step::Skins, "menuscreen3", 1, true},
    {Step::LanguageSettings, "menuscreen4", 1, true},
    {Step::InstructionsSpanish, "menuscreen1e", 1, true},
    {Step::ScoreInfoSpanish, "menuscreen2e", 1, true},
    {Step::SkinsSpanish, "menuscreen3e", 1, true},
    {Step::LanguageSettingsSpanish, "menuscreen4e", 1, true},
    {Step::MenuClosing, "regresar2", 14, false},
};

constexpr bool inOrder() {
  for (std::size_t i = 0; i < std::size(kSteps); ++i)
    if (static_cast<std::size_t>(kSteps[i].step) != i) return false;
  // Rows missing at the end would pass the loop; MenuClosing is 19, so 20 rows are needed.
  return static_cast<std::size_t>(Step::MenuClosing) + 1 == std::size(kSteps);
}
static_assert(inOrder(), "one row per step, in the enum's order");

constexpr const char* kAreaNames[] = {"inicio", "seccionscreens", "mainmenu", "seccionmenu"};
static_assert(std::size(kAreaNames) == static_cast<std::size_t>(Area::MenuScreen) + 1, "one name per area");

}  // namespace

const std::vector<FlowStateDef>& appFlowStates() {
  static const std::vector<FlowStateDef> states = [] {
    std::vector<FlowStateDef> s;
    for (const StepRow& r : kSteps) s.push_back({r.label, r.length, r.holds});
    return s;
  }();
  return states;
}

// A value outside the enum makes at() throw std::out_of_range.
const std::string& stepName(Step s) { return appFlowStates().at(static_cast<std::size_t>(s)).label; }

// With the intro's length of 75, this holds from offset 74 on.
bool onIntrosLastStep(const AppFlow& flow) {
  return flow.started() && flow.step() == Step::Intro &&
         flow.offset() + 1 >= appFlowStates().at(static_cast<std::size_t>(Step::Intro)).length;
}

const char* areaName(Area a) {
  auto i = static_cast<std::size_t>(a);
  return i < std::size(kAreaNames) ? kAreaNames[i] : "?";
}

// Counts on from the language's first menu screen, with entry starting at 1: Spanish entry 3 gives
// 15 + 3 - 1 = 17, which is SkinsSpanish.
Step menuScreenStep(int entry, Language language) {
  const int first = static_cast<int>(rowFor(kLanguageSteps, language).firstMenuScreen);
  return static_cast<Step>(first + entry - 1);
}

// Relies on the eight menu screens standing together in the enum.
bool isMenuScreen(Step s) { return s >= Step::Instructions && s <= Step::LanguageSettingsSpanish; }

std::ostream& operator<<(std::ostream& os, Step s) { return os << stepName(s); }
std::ostream& operator<<(std::ostream& os, Area a) { return os << areaName(a); }

}  // namespace md
