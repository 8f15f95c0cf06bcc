#pragma once
// The fixed compatibility tables. Person 1's value picks the row, person 2's the column;
// every table is symmetric, so swapping the people changes nothing.
#include <optional>

#include "engine/zodiac_sign.h"

namespace md {

// Soul numbers to love compatibility: 45, 60, 75 or 90; 0 unless both are 1 to 9.
int soulCompatibility(int soul1, int soul2);

// Personal or expression numbers to a percentage: 45, 60, 75 or 90; 0 unless both are 1 to 9.
int numberCompatibility(int number1, int number2);

// Life paths to a percentage: 15, 40, 65 or 90; 0 when either has no value or is outside 1 to 9.
int lifePathCompatibility(std::optional<int> lifePath1, std::optional<int> lifePath2);

// The pair of signs to a percentage, 40 to 99.
int signCompatibility(ZodiacSign sign1, ZodiacSign sign2);

// True exactly for the eleven compatible pairs of first-name numbers, in either order.
bool sexCompatible(int number1, int number2);

}  // namespace md
