#pragma once
// The month names the date line shows. Built in rather than read from the content files:
// a person's month text is state, and the state plays on with no content at all.
#include <array>
#include <string_view>

#include "content/language.h"

namespace md {

struct MonthNames {
  std::string_view english, spanish;
};

inline constexpr std::array<MonthNames, 12> kMonthNames{{
    {"JANUARY", "ENERO"},
    {"FEBRUARY", "FEBRERO"},
    {"MARCH", "MARZO"},
    {"APRIL", "ABRIL"},
    {"MAY", "MAYO"},
    {"JUNE", "JUNIO"},
    {"JULY", "JULIO"},
    {"AUGUST", "AGOSTO"},
    {"SEPTEMBER", "SEPTIEMBRE"},
    {"OCTOBER", "OCTUBRE"},
    {"NOVEMBER", "NOVIEMBRE"},
    {"DECEMBER", "DICIEMBRE"},
}};

// Upper-case month name, month 1..12 (anything else gives "").
constexpr std::string_view monthName(int month, Language language) {
  if (month < 1 || month > 12) return {};
  const MonthNames& n = kMonthNames[static_cast<std::size_t>(month - 1)];
  return language == Language::Spanish ? n.spanish : n.english;
}

}  // namespace md
