#pragma once
// The texts the score reveal writes: the year drum while it counts down, and the name lines.
#include <string>
#include <string_view>

namespace md {

// The running year rounded to the nearest whole number (halves upward), with leading zeros
// to four digits: 947.2 -> "0947", 999.6 -> "1000". Years the four digits cannot hold keep
// every digit ("12000"); below zero a minus sign stands before four digits ("-0042").
// Short enough to stay in the string's own buffer, so a reveal step never allocates.
std::string drumYearText(double runningYear);

// The cleaned name with its first blank turned into a line break: the first word on
// line 1, the rest (later blanks kept) on line 2.
std::string nameLines(std::string_view cleanedName);

}  // namespace md
