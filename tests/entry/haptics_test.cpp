/*
 * Plays scripted gestures against a newly launched app and compares the pulse names the driver
 * recorded with what the gesture should give. A table pairs gestures with exact ordered lists, a
 * second test ties the number of pulses to the years moved, and a third runs a complete entry and
 * calculation with the setting off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/entry/entry_fixture.h"

namespace md {
namespace {

using testing::EntryApp;
using testing::kPerson1Complete;
using testing::kPerson2Complete;

std::vector<std::string> repeated(const std::string& name, std::size_t n) { return std::vector<std::string>(n, name); }

// What a finger does on the main screen, and what it is to feel: one tap of the ratchet a
// sector or a year, a press for the calculate button (refused or not), a beat a bubble.
struct FeltCase {
  const char* what;
  std::string script;
  // The exact sequence expected; an empty list demands that the gesture gives no pulse at all.
  std::vector<std::string> pulses;
};

TEST(Haptics, TheRatchetTheCalculateButtonAndTheBubblesArePulsedAndNothingElse) {
  // Twelve months share the month dial at 30 degrees each, so -60 crosses two sectors and 8 stays
  // inside one. On the drum a drag of 360 passes six years, 60 each, and 40 falls short of one.
  const FeltCase cases[] = {
      {"the month dial, two sectors on", "turn @meses_mc -60", repeated("tick", 2)},
      {"the month dial, a whole turn", "turn @meses_mc 360 36", repeated("tick", 12)},
      {"the day dial, a whole turn back", "turn @dias_mc -360 72", repeated("tick", 31)},
      {"the month dial, within its sector", "turn @meses_mc 8", {}},
      {"the year drum, six years down", "drag @yeartarget 0 360 6", repeated("tick", 6)},
      {"the year drum, a short drag", "drag @yeartarget 0 40 1", {}},
      {"the calculate button with nobody entered", "tap @boton3\ntick 30", {"press"}},
      {"the other buttons and the name field", "tap @boton2\ntap @name1\ntype ANA\nkey enter\ntap @menubut\ntick 18",
       {}},
      {"the whole reveal",
       kPerson1Complete + "tap @boton2\n" + kPerson2Complete + "tap @boton3\ntick 220",
       {"press", "bubble", "bubble", "bubble", "bubble"}},
  };
  for (const FeltCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new app for each case keeps earlier pulses and dial positions out of the next comparison.
    EntryApp app;
    app.run(c.script);
    EXPECT_EQ(app.driver->haptics().pulses, c.pulses);
  }
}

TEST(Haptics, EachRatchetPulseComesWithItsTickAndAYearStepWithAYear) {
  EntryApp app;
  // An unset year counts as 2000 here but as 0 after the drag, so a drag that stored no year would
  // give -2000 and stop the test.
  const Year before = app.person(0).year.value_or(2000);
  app.run("drag @yeartarget 0 -600 10");
  ASSERT_EQ(app.person(0).year.value_or(0) - before, 10);
  EXPECT_EQ(app.driver->haptics().pulses.size(), 10u);
  app.run("turn @meses_mc 200 20");
  const std::size_t ticks = std::count_if(app.driver->haptics().pulses.begin(), app.driver->haptics().pulses.end(),
                                          [](const std::string& p) { return p == "tick"; });
  // Equal counts mean that no pulse of another name slipped in.
  EXPECT_EQ(ticks, app.driver->haptics().pulses.size());
}

TEST(Haptics, NothingIsFeltWithTheVibrationOff) {
  EntryApp app;
  app.state().settings.haptics = false;
  app.run(kPerson1Complete + "turn @meses_mc 360 36\ndrag @yeartarget 0 360 6\ntap @boton2\n" + kPerson2Complete +
          "tap @boton3\ntick 220");
  // Reaching the results shows that the script ran its course, so the empty list below is not due
  // to a calculation that never started.
  EXPECT_EQ(app.label(), "results");
  EXPECT_TRUE(app.driver->haptics().pulses.empty());
}

}  // namespace
}  // namespace md
