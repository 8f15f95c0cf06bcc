/*
 * Checks how a dial's angle becomes a month or a day, and how years and dates are written out. The
 * angle goes through sectorAt, which finds the table row that covers it; the row holds the value
 * and the snap angle. Snaps run from 0 up to 360, while the display holds angles from -180 to 180,
 * so the tests convert between the two.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "entry/dial_tables.h"
#include "entry/dials.h"

namespace md {
namespace {

int monthAt(double a) { return sectorAt(monthSectors(), a).value; }
int dayAt(double a) { return sectorAt(daySectors(), a).value; }

TEST(MonthTable, FollowsTheThirtyDegreeRuleForEveryMonth) {
  for (int m = 1; m <= 12; ++m) {
    // January rests at 0 and later months lie anticlockwise: February is (13 - 2) * 30 = 330,
    // which the display holds as -30. The remainder by 12 brings January's 360 back to 0.
    const double snap = ((13 - m) % 12) * 30.0;
    const double held = snap > 180 ? snap - 360 : snap;
    SCOPED_TRACE(m);
    EXPECT_EQ(monthAt(held), m);
    // Each month reaches 15 degrees to either side of its snap. For July, held at 180, the upper
    // probe is 194.99, so this also relies on the lookup wrapping the angle.
    EXPECT_EQ(monthAt(held - 14.99), m);
    EXPECT_EQ(monthAt(held + 14.99), m);
    EXPECT_EQ(sectorAt(monthSectors(), held).snap, snap);
  }
}

TEST(MonthTable, BoundariesAndWorkedTurns) {
  struct Case {
    double angle;
    std::set<int> months;  // a boundary may give either neighbour
  };
  // The outer sectors meet at 180, so July must answer on both sides of it. Angles 0.01 off a
  // boundary allow one month only: 14.99 is January, 15.01 December.
  const Case cases[] = {
      {100, {10}},       {-100, {4}},  // January turned 100 degrees either way
      {-190, {7}},                     // June turned 40 further, held as 170
      {180, {7}},        {-180, {7}},  {179.99, {7}}, {-179.99, {7}}, {165.01, {7}}, {-165.01, {7}},
      {15, {1, 12}},     {-15, {1, 2}}, {45, {12, 11}}, {-45, {2, 3}}, {75, {11, 10}}, {-75, {3, 4}},
      {105, {10, 9}},    {-105, {4, 5}}, {135, {9, 8}}, {-135, {5, 6}}, {165, {8, 7}}, {-165, {6, 7}},
      {14.99, {1}},      {15.01, {12}}, {-14.99, {1}}, {-15.01, {2}},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.months.count(monthAt(c.angle))) << c.angle << " gave " << monthAt(c.angle);
}

TEST(DayTable, HasThirtyOneContiguousSectorsOnTheElevenPointSixDegreeRule) {
  const auto days = daySectors();
  ASSERT_EQ(days.size(), 31u);
  std::set<int> seen;
  for (std::size_t k = 0; k < days.size(); ++k) {
    const DialSector& s = days[k];
    SCOPED_TRACE(k);
    // Row 0 is day 1, then the days count down as the angle grows: row 1 is 31 and row 30 is 2.
    EXPECT_EQ(s.value, k == 0 ? 1 : 32 - static_cast<int>(k));
    EXPECT_NEAR(s.snap, static_cast<double>(k) * 360 / 31, 0.01);  // two decimals, cut short
    seen.insert(s.value);
    // Just inside both bounds and at the middle: the row's own day.
    for (double a : {s.from + 0.005, (s.from + s.to) / 2, s.to - 0.005}) EXPECT_EQ(dayAt(a), s.value) << a;
    // Row 15 is day 17 and ends at 180; row 16 is day 16 and starts again at -180, so their bounds
    // differ by a full turn.
    if (k + 1 < days.size() && k != 15) {  // only ±180 breaks the chain
      EXPECT_EQ(days[k + 1].from, s.to);
    }
  }
  EXPECT_EQ(seen.size(), 31u);
}

TEST(DayTable, WorkedCasesAndBoundaries) {
  struct Case {
    double angle;
    std::set<int> days;
  };
  // The bounds are the table's two-decimal figures, not the exact fractions. Days 18 and 17 meet
  // at 168.38, so 168.385 is 17, though the exact middle, 14.5 * 360 / 31 = 168.387, would still
  // leave it in 18.
  const Case cases[] = {
      {12, {31}},          {-12, {2}},         {-179.95, {16}},  {179.95, {17}},   {0, {1}},
      {5.8, {1}},          {5.82, {31}},       {-5.8, {1}},      {-5.82, {2}},     {180, {16, 17}},
      {-180, {16, 17}},    {5.81, {1, 31}},    {-5.81, {1, 2}},  {168.38, {18, 17}}, {-168.39, {16, 15}},
      {168.385, {17}},    {92.9, {24}},     {-92.9, {9}},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.days.count(dayAt(c.angle))) << c.angle << " gave " << dayAt(c.angle);
}

TEST(DialTables, BringAnglesOutsideTheDisplayRangeIntoIt) {
  EXPECT_EQ(monthAt(170 - 360), 7);
  EXPECT_EQ(monthAt(270), 4);
  EXPECT_EQ(dayAt(360 + 12), 31);
}

// From 0 to 999 a single zero goes in front, whatever the length: 47 becomes "047", not "0047".
// Negative years are instead filled up to four digits after the sign.
TEST(DrumDigits, ShowALeadingZeroBelowOneThousandOnly) {
  const std::pair<Year, const char*> cases[] = {{2000, "2000"}, {1000, "1000"}, {999, "0999"},
                                                {47, "047"},     {0, "00"},       {12345, "12345"},
                                                {-1, "-0001"},   {-42, "-0042"},  {-12345, "-12345"}};
  for (auto [year, text] : cases) EXPECT_EQ(drumDigits(year), text);
}

// The month is printed from its stored text, so the line keeps the language that text was written
// in. The year has no leading zero here, unlike on the drum.
TEST(DateLine, PlainNumbersAfterTheMonthName) {
  PersonEntry e;
  e.monthText = "JULY";
  e.day = 4;
  e.year = 2000;
  EXPECT_EQ(dateLine(e), "JULY 4, 2000");
  e.monthText = "MAYO";
  e.day = 31;
  e.year = 999;
  EXPECT_EQ(dateLine(e), "MAYO 31, 999");
}

}  // namespace
}  // namespace md
