/*
 * Checks the month names in English and Spanish through a small table. It covers both ends of the
 * year, a few months between, and the numbers 0 and 13, which give an empty name.
 */
#include <gtest/gtest.h>

#include "content/month_names.h"

namespace md {
namespace {

TEST(MonthNames, InBothLanguages) {
  struct Case {
    int month;
    const char* english;
    const char* spanish;
  };
  const Case cases[] = {{1, "JANUARY", "ENERO"},     {4, "APRIL", "ABRIL"},
                        {5, "MAY", "MAYO"},          {8, "AUGUST", "AGOSTO"},
                        {9, "SEPTEMBER", "SEPTIEMBRE"}, {12, "DECEMBER", "DICIEMBRE"},
                        {0, "", ""},                 {13, "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(monthName(c.month, Language::English), c.english);
    EXPECT_EQ(monthName(c.month, Language::Spanish), c.spanish);
  }
}

}  // namespace
}  // namespace md
