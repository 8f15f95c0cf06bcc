#pragma once
// The one record every screen reads and writes. "No value" is always an explicit
// std::optional, never 0 or "".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/steps.h"
#include "content/language.h"
#include "engine/compatibility.h"

namespace md {

template <class T>
using Maybe = std::optional<T>;

using Year = std::int64_t;

// The store keeps the language as a Spanish flag under this key.
inline constexpr const char* kLanguageStoreKey = "spanish";

struct AppSettings {
  Language language = Language::English;
  Maybe<std::string> coverskin;
  bool sound = true;  // our own setting, stored under "sound"
  bool haptics = true;  // our own setting, stored under "haptics"
};

// One person's entry. Both people share this shape so that one piece of code serves
// both; the names as the rest of the app knows them (NombreStored1, MesNumber2, ...)
// come from personFieldName().
// The date control a finger is on; None once it has let go.
enum class DialInUse { None, Month, Day, Year };

struct PersonEntry {
  Maybe<std::string> name;
  Maybe<int> month;
  Maybe<std::string> monthText;
  Maybe<int> day;
  Maybe<Year> year;
  Maybe<double> monthSnap;
  Maybe<double> daySnap;
  Maybe<double> monthAngle;
  Maybe<double> dayAngle;
  bool monthTouched = false;
  bool dayTouched = false;
  bool yearTouched = false;
  bool hasBlank = false;
  Maybe<DialInUse> activeDial;
};

struct AppState {
  AppSettings settings;
  PersonEntry person[2];

  // Readiness and flow.
  bool readyToCalculate = false;
  Maybe<Area> area;  // no value until the first main-screen set-up

  CompatibilityResult result;  // of the last calculation

  // Results screen; index 0 is the English copy, 1 the Spanish copy.
  Maybe<int> page[2];
  Maybe<double> pageOffset[2];
  Maybe<std::vector<std::string>> nameWords[2];
  Maybe<std::string> firstName[2];
};

// The entry reset of the main-screen set-up, in its documented order.
void resetEntries(AppState& s);

// Person p's (0 or 1) number as names carry it: "1" or "2".
std::string personDigit(int p);
// The suffix of person p's date and dial names: "" or "2" (MesNumber, MesNumber2).
std::string dialSuffix(int p);

// The name a per-person field carries for person p (0 or 1): NombreStored1 / NombreStored2,
// but MesNumber / MesNumber2.
std::string personFieldName(const std::string& base, int p);

}  // namespace md
