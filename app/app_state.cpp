/*
 * Resets both people's entries and builds the names of per-person fields. Person indexes are 0 and
 * 1, while the names carry "1" and "2" or no suffix at all.
 */
#include "app/app_state.h"

#include "content/month_names.h"

namespace md {

void resetEntries(AppState& s) {
  for (PersonEntry& e : s.person) {
    e.monthAngle = 0.0;
    e.month = 1;
    e.monthText = std::string(monthName(1, Language::English));
    e.dayAngle = 0.0;
    e.day = 1;
    e.year = 2000;
    // An empty string still counts as a value, unlike an unset Maybe.
    e.name = "";
    e.monthSnap = 0.0;
    e.daySnap = 0.0;
  }
  s.readyToCalculate = false;
  for (PersonEntry& e : s.person) {
    e.dayTouched = false;
    e.monthTouched = false;
    e.yearTouched = false;
  }
  for (PersonEntry& e : s.person) e.hasBlank = false;
}

std::string personDigit(int p) { return p == 0 ? "1" : "2"; }
std::string dialSuffix(int p) { return p == 0 ? "" : "2"; }

// For p = 1, "HaTocadoMes" gives "HaTocadoMes2"; for p = 0, "MesNumber" stays "MesNumber".
std::string personFieldName(const std::string& base, int p) {
  // Fields whose person-1 form carries a "1"; the date and dial fields do not.
  static const char* const numbered[] = {"NombreStored", "HaTocadoMes", "HaTocadoDia", "HaTocadoAno",
                                         "espacioenblanco"};
  for (const char* n : numbered)
    if (base == n) return base + personDigit(p);
  return base + dialSuffix(p);
}

}  // namespace md
