#include "reveal/calculation.h"

#include "engine/compatibility.h"
#include "engine/numerology.h"

namespace md {

namespace {

// An entry that was never reset reads as an empty name and no date.
PersonInput inputOf(const PersonEntry& e) {
  return {e.name ? std::string_view(*e.name) : std::string_view(), e.month, e.day,
          e.year};
}

}  // namespace

void cleanNames(AppState& s) {
  for (PersonEntry& e : s.person)
    if (e.name) removeOneLeadingBlank(*e.name);
}

void computeResult(AppState& s) { s.result = compatibilityOf(inputOf(s.person[0]), inputOf(s.person[1])); }

void calculate(AppState& s) {
  cleanNames(s);
  computeResult(s);
}

}  // namespace md
