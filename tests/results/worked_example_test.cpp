// The worked example entered through the main screen as a user would, onto the results and
// back, with the same script commands the replay command reads.
#include <gtest/gtest.h>

#include "tests/app/test_driver.h"

namespace md {
namespace {

// Each person gives a name, then turns the month and day dials and drags the year, with a button
// tap to move on. The drags of 600 and 720 bring the years to 1990 and 1988, at 60 px a year. The
// last 136 ticks play the reveal through to the results.
constexpr const char* kWorkedExample =
    "tap @name1\ntype ROSA VEGA\nkey enter\n"
    "turn @meses_mc -60\nturn @dias_mc -69.68\ndrag @yeartarget 0 600 10\n"
    "tap @boton2\n"
    "tap @name2\ntype TOMAS LUNA\nkey enter\n"
    "turn @meses_mc2 60\nturn @dias_mc2 81.29\ndrag @year_cover2.yeartarget 0 720 12\n"
    "tap @boton3\ntick 136\n";

TEST(WorkedExample, HoldsOnPageTwoThenADragTurnsToPageThreeAndBackGoesHome) {
  testing::Recorder rec;
  Driver d(DriverOptions{}, rec.sink());
  d.tick(testing::kTicksToFirst);
  testing::run(d, kWorkedExample);
  App& app = d.app();
  ASSERT_EQ(app.flow.label(), "results");
  EXPECT_TRUE(app.flow.holding());
  EXPECT_EQ(app.state.page[0], 2);
  // The four part scores carry a percent sign in their text, while the final score is the bare
  // number.
  const char* shown[][2] = {{"lovecompatibility", "75%"},
                            {"physicalattraction", "90%"},
                            {"lifetogether", "60%"},
                            {"lifepathnumber", "90%"},
                            {"score", "54"}};
  for (const auto& [name, text] : shown) EXPECT_EQ(d.inspect(name)["text"], text) << name;
  // This pair has no sexual match, so the badge is on the stage but fully transparent.
  EXPECT_EQ(d.inspect("sexcompatible")["opacity"], 0.0);

  // Dragging to the left brings the next page.
  testing::run(d, "drag @screenguide -300 0");
  EXPECT_EQ(app.state.page[0], 3);
  EXPECT_EQ(d.inspect("screenguide")["x"], -480.0);

  // Going home clears both entries and takes the results strip off the stage.
  testing::run(d, "key back\ntick 14");
  EXPECT_EQ(app.flow.label(), "first");
  EXPECT_EQ(app.state.person[0].name, "");
  EXPECT_EQ(app.state.person[1].name, "");
  EXPECT_FALSE(d.inspect("screenguide")["exists"]);
}

}  // namespace
}  // namespace md
