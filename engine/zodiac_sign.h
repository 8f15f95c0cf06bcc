/*
 * Ties the twelve signs to their English names, in both directions. The enumerators, the name list
 * and the list of signs share one order, and the conversions are plain index casts, so a change of
 * order in one has to be made in all three.
 */
#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace md {

enum class ZodiacSign { Aries, Taurus, Gemini, Cancer, Leo, Virgo, Libra, Scorpio, Sagittarius, Capricorn, Aquarius, Pisces };

inline constexpr std::array<std::string_view, 12> kZodiacNames = {
    "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
    "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};

inline constexpr std::array<ZodiacSign, 12> kAllSigns = {
    ZodiacSign::Aries, ZodiacSign::Taurus,  ZodiacSign::Gemini,      ZodiacSign::Cancer,
    ZodiacSign::Leo,   ZodiacSign::Virgo,   ZodiacSign::Libra,       ZodiacSign::Scorpio,
    ZodiacSign::Sagittarius, ZodiacSign::Capricorn, ZodiacSign::Aquarius, ZodiacSign::Pisces};

// The sign's exact English text, the same in both languages.
constexpr std::string_view signName(ZodiacSign s) { return kZodiacNames[static_cast<int>(s)]; }

// The match is exact, case included: "Leo" gives a sign, "leo" gives no value.
constexpr std::optional<ZodiacSign> signFromName(std::string_view name) {
  for (int i = 0; i < 12; ++i)
    if (kZodiacNames[i] == name) return static_cast<ZodiacSign>(i);
  return std::nullopt;
}

}  // namespace md
