#pragma once
// The texts a person's entry shows wherever it appears: the year drum, the name lines and
// the date line (the main screen, the reveal, the results header and the share card).
#include <string>
#include <string_view>

#include "app/app_state.h"

namespace md {

// The running year rounded to the nearest whole number (halves upward), with leading zeros
// to four digits: 947.2 -> "0947", 999.6 -> "1000". Years the four digits cannot hold keep
// every digit ("12000"); below zero a minus sign stands before four digits ("-0042").
// Short enough to stay in the string's own buffer, so a reveal step never allocates.
std::string drumYearText(double runningYear);
// The drum's digits stand this far apart wherever it shows.
inline constexpr double kYearLetterSpacing = 28;

// The cleaned name with its first blank turned into a line break: the first word on
// line 1, the rest (later blanks kept) on line 2.
std::string nameLines(std::string_view cleanedName);
// The person's name as the entry check stored it ("" before it stored one).
inline std::string storedName(const PersonEntry& e) { return e.name.value_or(""); }

// nameLines of the person's stored name.
std::string nameLines(const PersonEntry& e);

// monthText, day and year as the date line shows them: "JULY 4, 2000".
std::string dateLine(const PersonEntry& e);

}  // namespace md
