/*
 * Turns an entry's raw values into display strings without changing the entry; the PersonEntry
 * form of nameLines delegates to the string_view form.
 */
#include "app/entry_texts.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace md {

std::string drumYearText(double runningYear) {
  // The drum steps one year per drag, so it never gets near these; they only keep the
  // conversion below defined.
  constexpr double kLimit = 9999999999999.0;
  double rounded = std::floor(runningYear + 0.5);
  // NaN and both infinities become 0 before the clamp, so an infinite year gives "0000" and not
  // the limit.
  if (!std::isfinite(rounded)) rounded = 0;
  if (rounded > kLimit) rounded = kLimit;
  if (rounded < -kLimit) rounded = -kLimit;
  const auto whole = static_cast<std::int64_t>(rounded);
  const std::int64_t magnitude = whole < 0 ? -whole : whole;

  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  const auto count = static_cast<std::size_t>(end - digits);
  std::string out;
  if (whole < 0) out += '-';
  // The padding counts digits only and follows the sign: -42.3 rounds to -42, whose two digits get
  // two zeros.
  if (count < 4) out.append(4 - count, '0');
  out.append(digits, count);
  return out;
}

std::string nameLines(std::string_view cleanedName) {
  std::string out(cleanedName);
  if (auto blank = out.find(' '); blank != std::string::npos) out[blank] = '\n';
  return out;
}

std::string nameLines(const PersonEntry& e) { return nameLines(storedName(e)); }

std::string dateLine(const PersonEntry& e) {
  return e.monthText.value_or("") + " " + std::to_string(e.day.value_or(1)) + ", " +
         std::to_string(e.year.value_or(2000));
}

}  // namespace md
