#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/entry_texts.h"

namespace md {
namespace {

TEST(RevealText, DrumShowsTheRunningYearRoundedHalfUpInFourDigits) {
  struct Case {
    double running;
    const char* shown;
  };
  const Case cases[] = {
      {1893.33, "1893"}, {947.2, "0947"},   {95.3, "0095"},      {999.6, "1000"},   {999.5, "1000"},
      {999.49, "0999"},  {0.4, "0000"},     {9999.4, "9999"},
      // The float error of 21 subtractions leaves a hair either side of zero.
      {1e-12, "0000"},   {-1e-12, "0000"},  {-0.5, "0000"},
      // Below zero: the minus sign before four digits.
      {-0.51, "-0001"},  {-42, "-0042"},    {-40.2, "-0040"},    {-2.5, "-0002"},   {-12345, "-12345"},
      // Past 9999 every digit stays: never cut to four.
      {9999.5, "10000"}, {11428.57, "11429"}, {123456.2, "123456"},
  };
  for (const Case& c : cases) EXPECT_EQ(drumYearText(c.running), c.shown) << c.running;
}

TEST(RevealText, DrumTextStaysShortAndWellFormedForAnyNumber) {
  const double odd[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(), 1e300, -1e300};
  for (double v : odd) {
    const std::string t = drumYearText(v);
    EXPECT_LE(t.size(), 15u) << v;  // stays inside the string's own buffer
    ASSERT_FALSE(t.empty());
    for (std::size_t i = t[0] == '-' ? 1 : 0; i < t.size(); ++i) EXPECT_TRUE(t[i] >= '0' && t[i] <= '9') << t;
  }
  EXPECT_EQ(drumYearText(std::numeric_limits<double>::quiet_NaN()), "0000");
}

TEST(RevealText, NameLinesBreakAtTheFirstBlankOnly) {
  struct Case {
    const char* name;
    const char* lines;
  };
  const Case cases[] = {
      {"TOMAS LUNA", "TOMAS\nLUNA"},
      {"ANA MARIA DE LA CRUZ", "ANA\nMARIA DE LA CRUZ"},
      {"CHER", "CHER"},
      {"JOSÉ  NUÑEZ", "JOSÉ\n NUÑEZ"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(nameLines(c.name), c.lines) << c.name;
}

}  // namespace
}  // namespace md
