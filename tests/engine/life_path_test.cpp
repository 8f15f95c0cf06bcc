/*
 * Checks what the engine reads from a birth date: the life path number, from month, day and year,
 * and the zodiac sign, from month and day. Both answer with an optional, so a date they can't use
 * gives no value instead of a misleading number or sign.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/life_path.h"

namespace md {
namespace {

TEST(EngineLifePath, ReadsTheFirstFourCharactersOfTheYear) {
  struct Case {
    int month, day;
    std::int64_t year;
    std::optional<int> lifePath;
  };
  // Month and day are added whole, the year digit by digit: 12 + 31 + 1 + 9 + 9 + 9 = 71, then 7 +
  // 1 = 8. A year too short for four digits, such as 999, gives no value.
  const Case cases[] = {
      {3, 7, 1990, 2},    // 29 -> 11 -> 2
      {11, 25, 1988, 8},  // 62
      {1, 1, 2000, 4},
      {12, 31, 1999, 8},  // 71
      {2, 30, 1979, 4},   // 58 -> 13 -> 4
      {1, 1, 1000, 3},
      {12, 31, 9999, 7},  // 79 -> 16 -> 7
      {1, 1, 12345, 3},   // 1 + 2 + 3 + 4, the fifth digit is ignored
      {1, 1, std::numeric_limits<std::int64_t>::max(), 9},  // 2 + 9 + 2 + 2 + 3 = 18 -> 9
      {3, 7, 999, std::nullopt},
      {3, 7, 0, std::nullopt},
      {3, 7, -5, std::nullopt},
      {3, 7, -1990, std::nullopt},  // the minus sign is no digit
      {3, 7, std::numeric_limits<std::int64_t>::min(), std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lifePathOf(c.month, c.day, c.year), c.lifePath) << c.month << "/" << c.day << "/" << c.year;
}

TEST(EngineZodiacSign, ChangesExactlyAtEachBound) {
  // In each month: the sign up to the day before the bound, and the sign from the bound to 31.
  struct Case {
    int month, bound;
    ZodiacSign before, from;
  };
  using Z = ZodiacSign;
  const Case cases[] = {
      {1, 20, Z::Capricorn, Z::Aquarius}, {2, 19, Z::Aquarius, Z::Pisces},
      {3, 21, Z::Pisces, Z::Aries},       {4, 20, Z::Aries, Z::Taurus},
      {5, 21, Z::Taurus, Z::Gemini},      {6, 21, Z::Gemini, Z::Cancer},
      {7, 23, Z::Cancer, Z::Leo},         {8, 23, Z::Leo, Z::Virgo},
      {9, 23, Z::Virgo, Z::Libra},        {10, 23, Z::Libra, Z::Scorpio},
      {11, 22, Z::Scorpio, Z::Sagittarius}, {12, 22, Z::Sagittarius, Z::Capricorn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    EXPECT_EQ(zodiacSignOf(c.month, 1), c.before);
    // The days on both sides of the bound catch a change that comes one day early or late: 20 May
    // is still Taurus, 21 May already Gemini.
    EXPECT_EQ(zodiacSignOf(c.month, c.bound - 1), c.before);
    EXPECT_EQ(zodiacSignOf(c.month, c.bound), c.from);
    EXPECT_EQ(zodiacSignOf(c.month, 31), c.from);  // also days such as 30 February or 31 April
  }
}

// Comparing with the bound alone would make day 0 of May Taurus and day 32 Gemini, so the range
// needs its own test.
TEST(EngineZodiacSign, HasNoSignOutsideTheDials) {
  EXPECT_EQ(zodiacSignOf(0, 10), std::nullopt);
  EXPECT_EQ(zodiacSignOf(13, 10), std::nullopt);
  EXPECT_EQ(zodiacSignOf(5, 0), std::nullopt);
  EXPECT_EQ(zodiacSignOf(5, 32), std::nullopt);
}

}  // namespace
}  // namespace md
