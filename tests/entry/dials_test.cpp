#include <gtest/gtest.h>

#include <cmath>

#include "entry/dials.h"
#include "entry_fixture.h"

namespace md {
namespace {

using testing::EntryApp;
using testing::kPerson1Complete;
using testing::kTapNowhere;

// A drag of person 1's month or day dial through the given turns (one release after each).
struct TurnCase {
  const char* dial;
  std::vector<double> turns;
  int value;        // month or day after the last release
  double snap;      // as stored
  double rotation;  // as the display holds it
};

void PrintTo(const TurnCase& c, std::ostream* os) {
  *os << c.dial << " turned " << ::testing::PrintToString(c.turns);
}

class DialTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(DialTurns, SnapToTheTableOnRelease) {
  const TurnCase& c = GetParam();
  EntryApp a;
  const bool months = std::string(c.dial) == "meses_mc";
  for (double t : c.turns) a.run("turn @" + std::string(c.dial) + " " + std::to_string(t) + "\n");
  const PersonEntry& p = a.person(0);
  EXPECT_EQ(months ? p.month : p.day, c.value);
  EXPECT_NEAR(*(months ? p.monthSnap : p.daySnap), c.snap, 1e-9);
  EXPECT_NEAR(a.el(c.dial).rotation(), c.rotation, 1e-9);
  EXPECT_NEAR(*(months ? p.monthAngle : p.dayAngle), c.rotation, 1e-9);
  EXPECT_EQ(p.activeDial, DialInUse::None);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedCases, DialTurns,
    ::testing::Values(TurnCase{"meses_mc", {100}, 10, 90, 90},     // clockwise goes back
                      TurnCase{"meses_mc", {-100}, 4, 270, -90},   // anticlockwise advances
                      TurnCase{"meses_mc", {-150}, 6, 210, -150},  // a snap of 210 held as -150
                      TurnCase{"meses_mc", {-150, -40}, 7, 180, 180},
                      TurnCase{"meses_mc", {-14}, 1, 0, 0},
                      TurnCase{"meses_mc", {-20, -20, -20}, 4, 270, -90},  // each drag adds to the residue
                      TurnCase{"meses_mc", {400}, 12, 30, 30},
                      TurnCase{"dias_mc", {12}, 31, 11.61, 11.61},
                      TurnCase{"dias_mc", {-12}, 2, 348.38, -11.62},
                      TurnCase{"dias_mc", {-179.95}, 16, 185.8, -174.2},
                      TurnCase{"dias_mc", {-90, -90}, 17, 174.19, 174.19},  // -182.91 held as 177.09
                      TurnCase{"dias_mc", {-5}, 1, 0, 0}));

TEST(Dials, ATouchWithoutATurnKeepsTheValueAndSetsTheFlag) {
  EntryApp a;
  a.run("turn @meses_mc -100\ntap @targetmeses\ntap @targetdias\n");
  EXPECT_EQ(a.person(0).month, 4);
  EXPECT_EQ(a.person(0).day, 1);
  EXPECT_TRUE(a.person(0).monthTouched);
  EXPECT_TRUE(a.person(0).dayTouched);
  EXPECT_FALSE(a.person(0).yearTouched);
}

TEST(Dials, GearsTakeAbsoluteAnglesFromTheFinger) {
  struct Case {
    const char* dial;
    double main, gold, complex;  // at a finger angle of -45 (up and to the right)
  };
  const Case cases[] = {{"meses_mc", 135, 135, -67.5}, {"dias_mc", -135, -135, 67.5}};
  for (const Case& c : cases) {
    EntryApp a;
    double cx, cy;
    a.el(c.dial).stagePosition(cx, cy);
    const double r = 120;
    const double q = r / std::sqrt(2.0);
    a.driver->down(cx, cy - r);
    a.driver->move(cx + q, cy - q);
    a.driver->move(cx + q, cy - q);  // a second move at the same angle changes nothing
    EXPECT_NEAR(a.el("maingear_mc").rotation(), c.main, 1e-9) << c.dial;
    EXPECT_NEAR(a.el("goldgear_mc").rotation(), c.gold, 1e-9) << c.dial;
    EXPECT_NEAR(a.el("complexgear_mc").rotation(), c.complex, 1e-9) << c.dial;
    EXPECT_NEAR(a.el(c.dial).rotation(), 45, 1e-9) << c.dial;
    EXPECT_TRUE(a.el("clicks").clip->playing);
    a.driver->up(cx + q, cy - q);
    EXPECT_FALSE(a.el("clicks").clip->playing);
    EXPECT_EQ(a.el("clicks").clip->label(), "off");
  }
}

TEST(YearDrum, StepsOneYearPerMoveBeyondFiftyPixels) {
  struct Case {
    std::vector<double> ys;  // finger heights relative to the touch start
    Year year;
  };
  const Case cases[] = {
      {{-120}, 2001},            // one move makes one step at most
      {{-40, -80, -120}, 2001},  // the step at 80 moves the reference; 40 more is not enough
      {{-50}, 2000},             // exactly 50 makes none
      {{-51}, 2001},
      {{60}, 1999},              // dragging down lowers the year
      {{-60, -120, -180}, 2003},
      {{-60, 0}, 2000},
      {{30, -30, 30}, 2000},
  };
  for (const Case& c : cases) {
    EntryApp a;
    double x, y;
    a.el("year_cover").stagePosition(x, y);
    a.driver->down(x, y);
    for (double dy : c.ys) a.driver->move(x, y + dy);
    a.driver->up(x, y + c.ys.back());
    EXPECT_EQ(a.person(0).year, c.year) << ::testing::PrintToString(c.ys);
    EXPECT_TRUE(a.person(0).yearTouched);
  }
}

TEST(YearDrum, RewritesItsDigitsAtEveryMoveWithALeadingZeroBelowOneThousand) {
  EntryApp a;
  a.run(kPerson1Complete);
  double x, y;
  Element& numbers = a.el("year_cover.numbers");
  a.el("year_cover").stagePosition(x, y);
  a.driver->down(x, y);
  for (int i = 1; i <= 1001; ++i) a.driver->move(x, y + 51.0 * i);
  EXPECT_EQ(a.person(0).year, 999);
  EXPECT_EQ(numbers.text, "0999");
  numbers.text = "stale";
  a.driver->move(x, y + 51.0 * 1001 + 10);  // no step, still rewritten
  EXPECT_EQ(numbers.text, "0999");
  EXPECT_EQ(numbers.style.letterSpacing, 28);
  a.driver->up(x, y);
  EXPECT_EQ(a.el("date1").text, "JANUARY 1, 999");

  // Coming back to the state shows the year without the zero.
  a.run("tap @boton2\ntap @boton1\n");
  EXPECT_EQ(a.el("year_cover.numbers").text, "999");
  EXPECT_EQ(a.el("year_cover.porciento").text, "");
}

TEST(Dials, MonthNamesFollowTheLanguageAtEachRelease) {
  EntryApp a("es");
  EXPECT_EQ(a.person(0).monthText, "JANUARY");  // the reset's value, until a release
  a.run(kTapNowhere);
  EXPECT_EQ(a.person(0).monthText, "ENERO");
  a.run("turn @meses_mc -100\n");
  EXPECT_EQ(a.person(0).monthText, "ABRIL");
  a.state().settings.language = Language::English;
  a.run(kTapNowhere);
  EXPECT_EQ(a.person(0).monthText, "APRIL");
}

TEST(Dials, ReleasesOutsideTheEntryStatesChangeNothing) {
  EntryApp a("es");
  a.run("tap @name1\ntype ana lopez\nkey enter\n");
  a.driver->app().flow.goAndPlay(Step::MenuOpening);
  a.state().person[0].monthText = "JANUARY";
  a.run(kTapNowhere);
  EXPECT_EQ(a.person(0).monthText, "JANUARY");  // an entry state would make it ENERO
  EXPECT_EQ(a.el("date1").text, "");
}

TEST(Dials, BothPeopleKeepTheirOwnDates) {
  EntryApp a;
  a.run(kPerson1Complete + "turn @meses_mc -100\nturn @dias_mc -40\ndrag @yeartarget 0 -60\n");
  ASSERT_EQ(a.person(0).month, 4);
  ASSERT_EQ(a.person(0).day, 4);
  ASSERT_EQ(a.person(0).year, 2001);
  a.run("tap @boton2\n");
  // Person 2's controls are at their start values, in the same places.
  EXPECT_EQ(a.el("meses_mc2").rotation(), 0);
  EXPECT_FALSE(a.el("meses_mc").shown());
  EXPECT_TRUE(a.el("meses_mc2").shown());
  a.run(testing::kPerson2Complete + "turn @meses_mc2 100\ndrag @yeartarget 0 60\n");
  EXPECT_EQ(a.person(1).month, 10);
  EXPECT_EQ(a.person(1).day, 1);
  EXPECT_EQ(a.person(1).year, 1999);
  EXPECT_EQ(a.el("date2").text, "OCTOBER 1, 1999");
  EXPECT_EQ(a.person(0).month, 4);
  EXPECT_EQ(a.person(0).year, 2001);
  EXPECT_EQ(a.el("meses_mc").rotation(), -90);

  a.run("tap @boton1\n");
  EXPECT_EQ(a.el("date1").text, "APRIL 4, 2001");
  EXPECT_EQ(a.el("year_cover.numbers").text, "2001");
  EXPECT_NEAR(a.el("dias_mc").rotation(), -34.84, 1e-9);
  a.run("turn @meses_mc 30\n");
  EXPECT_EQ(a.person(0).month, 3);
  EXPECT_EQ(a.person(1).month, 10);
  EXPECT_EQ(a.person(1).activeDial, DialInUse::None);
}

// The state names the control under a finger; the dump gives it the records' names.
TEST(Dials, TheDumpNamesTheControlUnderTheFingerUntilItLifts) {
  struct Case {
    const char* control;
    DialInUse inUse;
    const char* dumped;
  };
  const Case cases[] = {{"meses_mc", DialInUse::Month, "meses"},
                        {"dias_mc", DialInUse::Day, "dias"},
                        {"yeartarget", DialInUse::Year, "anos"}};
  for (const Case& c : cases) {
    EntryApp a;
    EXPECT_TRUE(a.driver->dump()["state"]["CurrentDial"].is_null()) << "no finger yet";
    a.run("down @" + std::string(c.control) + "\n");
    EXPECT_EQ(a.person(0).activeDial, c.inUse) << c.control;
    EXPECT_EQ(a.driver->dump()["state"]["CurrentDial"], c.dumped) << c.control;
    a.run("up @" + std::string(c.control) + "\n");
    EXPECT_EQ(a.driver->dump()["state"]["CurrentDial"], "") << c.control;
  }
}
}  // namespace
}  // namespace md
