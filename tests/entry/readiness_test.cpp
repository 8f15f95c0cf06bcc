#include <gtest/gtest.h>

#include "entry_fixture.h"

namespace md {
namespace {

using testing::EntryApp;
using testing::kPerson1Complete;
using testing::kTapNowhere;

TEST(Readiness, Boton3FollowsTheRuleAfterEveryTouchEnd) {
  struct Step {
    std::string script;
    bool ready;
    const char* look;
  };
  const Step steps[] = {
      {kPerson1Complete, false, "off"},
      {"tap @boton2\n", false, "off"},
      {"tap @name2\ntype juan perez\nkey enter\n", false, "off"},
      {"tap @targetdias\n", false, "off"},
      {"tap @targetmeses\n", false, "off"},
      {"tap @yeartarget\n", true, "red1"},  // the release that completes the entries
      {kTapNowhere, true, "red1"},
      {"tap @boton1\n", true, "red1"},
      {"turn @dias_mc 40\n", true, "red1"},
      {"tap @boton2\n", true, "red1"},
  };
  EntryApp a;
  for (const Step& s : steps) {
    a.run(s.script);
    SCOPED_TRACE(s.script);
    EXPECT_EQ(a.state().readyToCalculate, s.ready);
    EXPECT_EQ(a.el("boton3").look, s.look);
  }
}

TEST(Readiness, NeedsAllTenConditions) {
  // Each case spoils one condition of two otherwise complete people.
  struct Case {
    const char* what;
    void (*spoil)(AppState&);
  };
  const Case cases[] = {
      {"name 1", [](AppState& s) { s.person[0].name = ""; }},
      {"name 2", [](AppState& s) { s.person[1].name = ""; }},
      {"day 1", [](AppState& s) { s.person[0].dayTouched = false; }},
      {"month 1", [](AppState& s) { s.person[0].monthTouched = false; }},
      {"year 1", [](AppState& s) { s.person[0].yearTouched = false; }},
      {"day 2", [](AppState& s) { s.person[1].dayTouched = false; }},
      {"month 2", [](AppState& s) { s.person[1].monthTouched = false; }},
      {"year 2", [](AppState& s) { s.person[1].yearTouched = false; }},
      {"blank 1", [](AppState& s) { s.person[0].name = "ANA"; }},
      {"blank 2", [](AppState& s) { s.person[1].name = "JUAN"; }},
  };
  for (const Case& c : cases) {
    EntryApp a;
    a.run(kPerson1Complete + "tap @boton2\n" + testing::kPerson2Complete);
    ASSERT_TRUE(a.state().readyToCalculate);
    // Empty both inputs so that the refresh keeps the stored names as spoiled here.
    a.el("name1").text.clear();
    a.el("name2").text.clear();
    c.spoil(a.state());
    a.run(kTapNowhere);
    EXPECT_FALSE(a.state().readyToCalculate) << c.what;
    a.run(kTapNowhere);
    EXPECT_EQ(a.el("boton3").look, "off") << c.what;
  }
}

TEST(Readiness, TheButtonsLookFollowsTheTouchEndHandlersOrder) {
  EntryApp a;
  a.run(kPerson1Complete + "tap @boton2\n" + testing::kPerson2Complete);
  ASSERT_EQ(a.el("boton3").look, "red1");
  // Person 2 retypes a one-word name without leaving the input; the release stores it.
  a.run("tap @name2\ntype juan\nup 40 1520\n");
  EXPECT_FALSE(a.state().readyToCalculate);
  // calculateb ran first with the readiness from before the release; the rule only clears
  // the flag, so the heart stays red until the next touch end.
  EXPECT_EQ(a.el("boton3").look, "red1");
  a.run("up 40 1520\n");
  EXPECT_EQ(a.el("boton3").look, "off");
}

TEST(Readiness, CalculateTurnsTheReadyHeartRed2AndStartsTheCalculation) {
  EntryApp a;
  a.run(kPerson1Complete + "tap @boton2\n" + testing::kPerson2Complete);
  a.takePlays();
  a.run("down @boton3\n");
  EXPECT_EQ(a.el("boton3").look, "red2");
  EXPECT_EQ(a.label(), "calculo");
  EXPECT_FALSE(a.driver->app().flow.holding());
  const auto plays = a.takePlays();
  EXPECT_FALSE(plays.empty());
  EXPECT_EQ(plays.back(), "effectslayer.button:on");
}

TEST(Buttons, PressLooksOnAndEveryTouchEndTurnsThemOff) {
  EntryApp a;
  a.run(kPerson1Complete + "down @boton1\n");
  EXPECT_EQ(a.el("boton1").look, "on");
  a.run("up @boton1\ndown @boton2\n");
  EXPECT_EQ(a.el("boton1").look, "off");
  EXPECT_EQ(a.el("boton2").look, "on");
  a.run("up 40 1520\n");  // anywhere
  EXPECT_EQ(a.el("boton2").look, "off");
}

TEST(Buttons, ChoosingTheShownStateDoesNotSetItUpAgain) {
  EntryApp a;
  a.run(kPerson1Complete + "tap @name1\n");  // the focus-in empties the input
  ASSERT_EQ(a.el("name1").text, "");
  const long steps = a.driver->app().flow.stepsEntered();
  a.takePlays();
  a.run("tap @boton1\n");
  EXPECT_EQ(a.driver->app().flow.stepsEntered(), steps);
  EXPECT_EQ(a.el("name1").text, "");  // a set-up would have shown the stored name
  EXPECT_EQ(a.takePlays(), std::vector<std::string>{"effectslayer.button:on"});

  a.run("tap @boton2\n");
  const long inSecond = a.driver->app().flow.stepsEntered();
  a.run("tap @boton2\n");
  EXPECT_EQ(a.driver->app().flow.stepsEntered(), inSecond);
  a.run("tap @boton1\n");
  EXPECT_EQ(a.el("name1").text, "ANA LOPEZ");
}

}  // namespace
}  // namespace md
