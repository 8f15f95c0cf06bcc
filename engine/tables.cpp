/*
 * Looks up how well two people match, from constant matrices and a short list of number pairs. The
 * lookups by digit share one helper that turns a digit outside 1 to 9 into 0, while signs index
 * their matrix directly by enumerator. Nothing here keeps state, so the order of calls is free.
 */
#include "engine/tables.h"

#include <array>

namespace md {

namespace {

using NineByNine = std::array<std::array<int, 9>, 9>;

// Index 0 stands for digit 1. A changed cell needs its mirror cell changed too: souls 1 and 3 read
// 90 in row 1, column 3, and again in row 3, column 1.
constexpr NineByNine kSoul = {{
    {60, 60, 90, 60, 75, 60, 75, 45, 75},
    {60, 60, 90, 75, 60, 90, 60, 90, 60},
    {90, 90, 75, 45, 90, 90, 75, 45, 90},
    {60, 75, 45, 60, 45, 90, 90, 90, 45},
    {75, 60, 90, 45, 90, 45, 75, 45, 75},
    {60, 90, 90, 90, 45, 60, 60, 45, 90},
    {75, 60, 75, 90, 75, 60, 60, 45, 60},
    {45, 90, 45, 90, 45, 45, 45, 60, 45},
    {75, 60, 90, 45, 75, 90, 60, 45, 60},
}};

constexpr NineByNine kNumber = {{
    {45, 60, 90, 45, 90, 60, 60, 60, 75},
    {60, 45, 75, 90, 45, 90, 75, 90, 60},
    {90, 75, 60, 45, 90, 90, 45, 60, 90},
    {45, 90, 45, 45, 60, 75, 90, 90, 45},
    {90, 45, 90, 60, 60, 45, 60, 60, 90},
    {60, 90, 90, 75, 45, 45, 60, 60, 90},
    {60, 75, 45, 90, 60, 60, 45, 60, 60},
    {60, 90, 60, 90, 60, 60, 60, 45, 60},
    {75, 60, 90, 45, 90, 90, 60, 60, 45},
}};

constexpr NineByNine kLifePath = {{
    {40, 65, 90, 15, 90, 65, 40, 15, 40},
    {65, 90, 65, 90, 15, 65, 40, 90, 15},
    {90, 65, 65, 40, 90, 65, 15, 40, 65},
    {15, 90, 40, 40, 15, 65, 65, 90, 15},
    {90, 15, 90, 15, 65, 40, 90, 15, 15},
    {65, 65, 65, 65, 40, 90, 40, 65, 90},
    {40, 40, 15, 65, 90, 40, 90, 15, 40},
    {15, 90, 40, 90, 15, 65, 15, 90, 15},
    {40, 15, 65, 15, 15, 90, 40, 15, 90},
}};

// Rows and columns in the order of ZodiacSign: Aries to Pisces.
constexpr std::array<std::array<int, 12>, 12> kSigns = {{
    {51, 57, 80, 61, 94, 60, 57, 76, 95, 44, 85, 66},
    {57, 97, 49, 82, 72, 90, 70, 78, 49, 98, 50, 72},
    {80, 49, 60, 45, 90, 64, 89, 56, 72, 60, 93, 50},
    {61, 82, 45, 73, 83, 74, 62, 85, 46, 58, 40, 92},
    {94, 72, 90, 83, 56, 57, 99, 49, 90, 58, 63, 67},
    {60, 90, 64, 74, 57, 95, 50, 75, 48, 97, 61, 71},
    {57, 70, 89, 62, 99, 50, 78, 57, 90, 58, 86, 56},
    {76, 78, 56, 85, 49, 75, 57, 75, 48, 93, 53, 98},
    {95, 49, 72, 46, 90, 48, 90, 48, 80, 61, 89, 47},
    {44, 98, 60, 58, 58, 97, 58, 93, 61, 73, 62, 95},
    {85, 50, 93, 40, 63, 61, 86, 53, 89, 62, 78, 56},
    {66, 72, 50, 92, 67, 71, 56, 98, 47, 95, 56, 77},
}};

struct Pair {
  int low;
  int high;
};

// The smaller number comes first and no pair repeats a number, so two equal numbers never match.
constexpr std::array<Pair, 11> kSexPairs = {{
    {1, 3}, {1, 5}, {1, 8}, {2, 6}, {2, 9}, {3, 4}, {3, 5}, {3, 7}, {4, 5}, {6, 7}, {7, 9},
}};

constexpr bool inTable(int n) { return n >= 1 && n <= 9; }

// Both digits are tested before 1 is subtracted, since a 0 would index at -1. With kNumber, 2 and
// 4 read table[1][3], which is 90.
int cell(const NineByNine& table, int a, int b) {
  return inTable(a) && inTable(b) ? table[a - 1][b - 1] : 0;
}

}  // namespace

int soulCompatibility(int soul1, int soul2) { return cell(kSoul, soul1, soul2); }

int numberCompatibility(int number1, int number2) { return cell(kNumber, number1, number2); }

int lifePathCompatibility(std::optional<int> lifePath1, std::optional<int> lifePath2) {
  return lifePath1 && lifePath2 ? cell(kLifePath, *lifePath1, *lifePath2) : 0;
}

// The enumerator values 0 to 11 are the indices, so reordering ZodiacSign would shift every
// result. Taurus and Leo read row 1, column 4: 72.
int signCompatibility(ZodiacSign sign1, ZodiacSign sign2) {
  return kSigns[static_cast<int>(sign1)][static_cast<int>(sign2)];
}

bool sexCompatible(int number1, int number2) {
  // Each pair is tried both ways round: 8 and 1 match {1, 8} through the second half of the test.
  for (const Pair& p : kSexPairs)
    if ((number1 == p.low && number2 == p.high) || (number1 == p.high && number2 == p.low)) return true;
  return false;
}

}  // namespace md
