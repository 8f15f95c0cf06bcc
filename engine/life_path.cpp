#include "engine/life_path.h"

#include <array>
#include <string>

#include "engine/numerology.h"

namespace md {

namespace {

// For each month, the day its second sign starts; the days before belong to the sign that
// started in the month before.
struct Cusp {
  int firstDay;
  ZodiacSign sign;
};

constexpr std::array<Cusp, 12> kCusps = {{
    {20, ZodiacSign::Aquarius}, {19, ZodiacSign::Pisces},      {21, ZodiacSign::Aries},
    {20, ZodiacSign::Taurus},   {21, ZodiacSign::Gemini},      {21, ZodiacSign::Cancer},
    {23, ZodiacSign::Leo},      {23, ZodiacSign::Virgo},       {23, ZodiacSign::Libra},
    {23, ZodiacSign::Scorpio},  {22, ZodiacSign::Sagittarius}, {22, ZodiacSign::Capricorn},
}};

}  // namespace

std::optional<int> lifePathOf(int month, int day, std::int64_t year) {
  const std::string text = std::to_string(year);
  if (text.size() < 4) return std::nullopt;
  std::int64_t raw = static_cast<std::int64_t>(month) + day;
  for (std::size_t i = 0; i < 4; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    raw += text[i] - '0';
  }
  return digitReduction(raw);
}

std::optional<ZodiacSign> zodiacSignOf(int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  const int m = month - 1;
  return day >= kCusps[m].firstDay ? kCusps[m].sign : kCusps[(m + 11) % 12].sign;
}

}  // namespace md
