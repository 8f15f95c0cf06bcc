/*
 * Checks the lookups that name the app's flow: the label of each state, the step and label of a
 * menu screen picked by entry and language, and the fixed text for each area. The tests call these
 * functions directly and share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/steps.h"

namespace md {
namespace {

TEST(Steps, EveryStepHasANameOfItsOwn) {
  std::set<std::string> names;
  for (const FlowStateDef& s : appFlowStates()) {
    EXPECT_FALSE(s.label.empty());
    EXPECT_TRUE(names.insert(s.label).second) << s.label << " twice";
  }
  // A repeated label leaves the set short, and so does a missing state. The expected count hangs
  // on MenuClosing's value, so a step placed after it needs this line changed.
  EXPECT_EQ(names.size(), static_cast<std::size_t>(Step::MenuClosing) + 1);
}

TEST(Steps, MenuScreensByEntryAndLanguage) {
  struct Case {
    int entry;
    Language language;
    Step step;
    const char* name;
  };
  const Case cases[] = {
      {1, Language::English, Step::Instructions, "menuscreen1"},
      {4, Language::English, Step::LanguageSettings, "menuscreen4"},
      {1, Language::Spanish, Step::InstructionsSpanish, "menuscreen1e"},
      {3, Language::Spanish, Step::SkinsSpanish, "menuscreen3e"},
      {4, Language::Spanish, Step::LanguageSettingsSpanish, "menuscreen4e"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(menuScreenStep(c.entry, c.language), c.step) << c.name;
    EXPECT_EQ(stepName(c.step), c.name);
    EXPECT_TRUE(isMenuScreen(c.step)) << c.name;
  }
  for (Step s : {Step::MainMenu, Step::MenuClosing, Step::Results})
    EXPECT_FALSE(isMenuScreen(s)) << s;
}

TEST(Steps, AreasByName) {
  EXPECT_STREQ(areaName(Area::Main), "inicio");
  EXPECT_STREQ(areaName(Area::Results), "seccionscreens");
  EXPECT_STREQ(areaName(Area::MainMenu), "mainmenu");
  EXPECT_STREQ(areaName(Area::MenuScreen), "seccionmenu");
  EXPECT_STREQ(areaName(static_cast<Area>(9)), "?") << "a value outside the enum still prints";
}

}  // namespace
}  // namespace md
