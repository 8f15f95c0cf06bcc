#pragma once
// The whole compatibility calculation of two people: a pure function of their names and
// birth dates into a result type of its own. No screen, no shared state, no I/O.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/zodiac_sign.h"

namespace md {

// One person as the calculation reads them: the cleaned name (empty when never typed) and
// the birth date, any part of which may be missing.
struct PersonInput {
  std::string_view name;
  std::optional<int> month;
  std::optional<int> day;
  std::optional<std::int64_t> year;
};

// Per-person numbers of a calculation.
struct PersonNumbers {
  std::optional<int> soulNumber;
  std::optional<int> personalNumber;
  std::optional<int> expressionNumber;
  std::optional<int> sexCompNumber;
  std::optional<int> lifePath;  // also no value after a calculation when the year is below 1000
  std::optional<ZodiacSign> zodiac;
};

// Every figure of a calculation; all without a value before the first one.
struct CompatibilityResult {
  PersonNumbers person[2];
  std::optional<int> loveScore;
  std::optional<int> attractionScore;
  std::optional<int> lifeScore;
  std::optional<int> lifePathScore;
  std::optional<int> signScore;
  std::optional<bool> sexualMatch;
  std::optional<int> numerologyMean;
  std::optional<int> finalScore;
  std::optional<int> needlePercent;
};

// Every field, in dependency order: soul, personal and expression numbers with their
// percentages, life paths, signs, first-name numbers and the sex flag, then the mean and the
// final score.
CompatibilityResult compatibilityOf(const PersonInput& first, const PersonInput& second);

}  // namespace md
