/*
 * Checks the engine's compatibility tables as a whole and at chosen cells. The three number tables
 * share their tests through a list of function pointers, each with the set of values it may
 * return. The sign table and the yes-or-no pair table have loops of their own, which compare both
 * orders of the arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "engine/tables.h"

namespace md {
namespace {

using NumberLookup = int (*)(int, int);

// The life path function also accepts an empty optional, so its own address doesn't fit
// NumberLookup; this wrapper gives it the plain int signature.
int lifePathLookup(int a, int b) { return lifePathCompatibility(a, b); }

struct NumberTable {
  const char* name;
  NumberLookup lookup;
  std::set<int> values;
};

const NumberTable kNumberTables[] = {
    {"soul", soulCompatibility, {45, 60, 75, 90}},
    {"number", numberCompatibility, {45, 60, 75, 90}},
    {"life path", lifePathLookup, {15, 40, 65, 90}},
};

TEST(EngineTables, NumberTablesAreSymmetricWithTheirOwnValues) {
  for (const NumberTable& t : kNumberTables) {
    SCOPED_TRACE(t.name);
    for (int a = 1; a <= 9; ++a)
      for (int b = 1; b <= 9; ++b) {
        EXPECT_EQ(t.lookup(a, b), t.lookup(b, a)) << a << "," << b;
        EXPECT_TRUE(t.values.count(t.lookup(a, b))) << a << "," << b;
      }
  }
}

// Zero is tried as the first number and 10 as the second, against partners inside and outside the
// range. The result 0 can't be mistaken for a cell, as the lowest value in the tables is 15.
TEST(EngineTables, NumbersOutsideOneToNineMatchNoCell) {
  for (const NumberTable& t : kNumberTables)
    for (int other = 0; other <= 10; ++other) {
      EXPECT_EQ(t.lookup(0, other), 0) << t.name;
      EXPECT_EQ(t.lookup(other, 10), 0) << t.name;
    }
  EXPECT_EQ(lifePathCompatibility(std::nullopt, 2), 0);
  EXPECT_EQ(lifePathCompatibility(8, std::nullopt), 0);
}

// Equal numbers don't earn the top value: 8 with 8 gives 60 and 1 with 1 gives 40, where 90 is the
// highest.
TEST(EngineTables, KnownCells) {
  EXPECT_EQ(soulCompatibility(4, 2), 75);
  EXPECT_EQ(soulCompatibility(8, 8), 60);
  EXPECT_EQ(numberCompatibility(3, 6), 90);
  EXPECT_EQ(numberCompatibility(7, 8), 60);
  EXPECT_EQ(lifePathCompatibility(2, 8), 90);
  EXPECT_EQ(lifePathCompatibility(1, 1), 40);
  EXPECT_EQ(signCompatibility(ZodiacSign::Pisces, ZodiacSign::Sagittarius), 47);
}

TEST(EngineTables, SignTableIsSymmetricFromFortyToNinetyNine) {
  // Both start outside the expected range, so the first cell replaces them. The checks after the
  // loops then need 40 and 99 to occur, not merely to bound the values.
  int lowest = 100, highest = 0;
  for (ZodiacSign a : kAllSigns)
    for (ZodiacSign b : kAllSigns) {
      const int v = signCompatibility(a, b);
      EXPECT_EQ(v, signCompatibility(b, a)) << signName(a) << "," << signName(b);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
  EXPECT_EQ(lowest, 40);
  EXPECT_EQ(highest, 99);
  EXPECT_EQ(signCompatibility(ZodiacSign::Cancer, ZodiacSign::Aquarius), 40);
  EXPECT_EQ(signCompatibility(ZodiacSign::Leo, ZodiacSign::Libra), 99);
}

TEST(EngineTables, SexCompatibilityHoldsForElevenUnorderedPairs) {
  // Each pair is stored with its smaller number first, and the loop sorts its arguments the same
  // way: (8, 1) is looked up as {1, 8} and must hold. A pair with 0 is never in the set, so it
  // must fail.
  const std::set<std::pair<int, int>> pairs = {{1, 3}, {1, 5}, {1, 8}, {2, 6}, {2, 9}, {3, 4},
                                               {3, 5}, {3, 7}, {4, 5}, {6, 7}, {7, 9}};
  for (int a = 0; a <= 9; ++a)
    for (int b = 0; b <= 9; ++b)
      EXPECT_EQ(sexCompatible(a, b), pairs.count({std::min(a, b), std::max(a, b)}) == 1) << a << "," << b;
}

}  // namespace
}  // namespace md
