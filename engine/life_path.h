#pragma once
// What a birth date gives: the life-path number and the zodiac sign.
#include <cstdint>
#include <optional>

#include "engine/zodiac_sign.h"

namespace md {

// Month plus day plus the first four characters of the year read as digits, reduced.
// No value when those four characters are not all digits: years below 1000, negative years.
std::optional<int> lifePathOf(int month, int day, std::int64_t year);

// The sign of a month 1..12 and a day 1..31 (every month offers 31 days); no value outside.
std::optional<ZodiacSign> zodiacSignOf(int month, int day);

}  // namespace md
