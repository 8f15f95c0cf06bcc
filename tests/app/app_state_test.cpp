/*
 * Checks that resetEntries puts the person entries and the calculate flag back to their start
 * values, and that personFieldName builds a field's name from a base name and a person index.
 */
#include <gtest/gtest.h>

#include "app/app_state.h"

namespace md {

TEST(AppStateReset, GivesEveryEntryFieldItsStartValue) {
  AppState s;
  s.person[1].name = "ROSA VEGA";
  s.person[0].yearTouched = true;
  s.readyToCalculate = true;
  resetEntries(s);
  for (const PersonEntry& e : s.person) {
    EXPECT_EQ(e.name, "");
    EXPECT_EQ(e.month, 1);
    EXPECT_EQ(e.monthText, "JANUARY");
    EXPECT_EQ(e.day, 1);
    EXPECT_EQ(e.year, 2000);
    EXPECT_EQ(e.monthSnap, 0.0);
    EXPECT_FALSE(e.yearTouched || e.dayTouched || e.monthTouched || e.hasBlank);
    EXPECT_FALSE(e.activeDial.has_value());
  }
  EXPECT_FALSE(s.readyToCalculate);
}

TEST(AppStateNames, FollowThePersonSuffixRules) {
  // The index counts from 0 but the suffix from 1; MesNumber takes none for the first person.
  EXPECT_EQ(personFieldName("NombreStored", 0), "NombreStored1");
  EXPECT_EQ(personFieldName("MesNumber", 0), "MesNumber");
  EXPECT_EQ(personFieldName("MesNumber", 1), "MesNumber2");
  EXPECT_EQ(personFieldName("HaTocadoDia", 1), "HaTocadoDia2");
}

}  // namespace md
