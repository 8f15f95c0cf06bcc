/*
 * Checks the compatibility calculation on entries written straight into the app state, with no
 * screen or driver involved. Each test fills a freshly reset state, runs calculate on it in place
 * and reads the result from the same state. For whole-result comparisons the result is flattened
 * into labelled strings, so a missing value can be told from a zero. Calculating also rewrites the
 * stored names, so a second run on one state may start from different input than the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "app/app_state.h"
#include "reveal/calculation.h"

namespace md {
namespace {

struct Person {
  const char* name;
  int month, day;
  Year year;
};

// Writes just the name and the date; whatever else an entry holds keeps the value it had before.
void enter(AppState& s, const Person& p1, const Person& p2) {
  const Person* people[] = {&p1, &p2};
  for (int i = 0; i < 2; ++i) {
    s.person[i].name = people[i]->name;
    s.person[i].month = people[i]->month;
    s.person[i].day = people[i]->day;
    s.person[i].year = people[i]->year;
  }
}

AppState entered(const Person& p1, const Person& p2) {
  AppState s;
  resetEntries(s);
  enter(s, p1, p2);
  return s;
}

// A missing value reads "none" and so never equals a 0; a bool reads "1" or "0".
template <class T>
std::string text(const Maybe<T>& v) {
  if (!v) return "none";
  // The branch not taken is discarded at compile time, so to_string is never asked to accept a
  // sign.
  if constexpr (std::is_same_v<T, ZodiacSign>) return std::string(signName(*v));
  else return std::to_string(*v);
}

// Every result field, labelled, so that two results compare field by field.
std::vector<std::string> fields(const CompatibilityResult& r) {
  // The order is fixed, so equal indexes in two lists mean the same field. A new result field has
  // to be added here too, or the overwrite test below will not notice it.
  std::vector<std::string> out;
  for (int i = 0; i < 2; ++i) {
    const PersonNumbers& p = r.person[i];
    const std::string n = std::to_string(i + 1);
    out.push_back("soulnumber" + n + "=" + text(p.soulNumber));
    out.push_back("personalnumber" + n + "=" + text(p.personalNumber));
    out.push_back("expressionnumber" + n + "=" + text(p.expressionNumber));
    out.push_back("sexcompnumber" + n + "=" + text(p.sexCompNumber));
    out.push_back("lifepath" + n + "=" + text(p.lifePath));
    out.push_back("zodiac" + n + "=" + text(p.zodiac));
  }
  out.push_back("lovecomp=" + text(r.loveScore));
  out.push_back("attractioncomp=" + text(r.attractionScore));
  out.push_back("lifecomp=" + text(r.lifeScore));
  out.push_back("lifepathcomp=" + text(r.lifePathScore));
  out.push_back("astrologicalcomp=" + text(r.signScore));
  out.push_back("sexualcomp=" + text(r.sexualMatch));
  out.push_back("promedionumerology=" + text(r.numerologyMean));
  out.push_back("calculoscorefinal=" + text(r.finalScore));
  out.push_back("porcientoflecha=" + text(r.needlePercent));
  return out;
}

const Person kRosa{"ROSA VEGA", 3, 7, 1990};
const Person kTomas{"TOMAS LUNA", 11, 25, 1988};

TEST(EngineCalculation, WorkedExamplesAndScoreBounds) {
  struct Case {
    const char* what;
    Person p1, p2;
    int love, attraction, life, lifePath, astro;
    bool sexual;
    int mean, score;
  };
  // The mean is the four part scores over 4, cut down: (75 + 90 + 60 + 90) / 4 = 78.75 gives 78.
  // The final scores fit one part mean to three parts sign score, also cut down: (78 + 3 * 47) / 4
  // = 54.75 gives 54. Swapping the people changes nothing, while the letter case of a name does,
  // and the year 999 brings the life path score to 0.
  const Case cases[] = {
      {"worked example", kRosa, kTomas, 75, 90, 60, 90, 47, false, 78, 54},
      {"swapped", kTomas, kRosa, 75, 90, 60, 90, 47, false, 78, 54},
      {"mixed case", {"Rosa Vega", 3, 7, 1990}, kTomas, 0, 75, 90, 90, 47, false, 63, 51},
      {"sex pair", kRosa, {"JUAN LUNA", 11, 25, 1988}, 90, 90, 90, 90, 47, true, 90, 57},
      {"year 999", kRosa, {"TOMAS LUNA", 11, 25, 999}, 75, 90, 60, 0, 47, false, 56, 49},
      {"lowest", {"rosa vega", 7, 1, 999}, {"tomas luna", 2, 1, 1988}, 0, 0, 0, 0, 40, false, 0, 30},
      {"highest", {"ROSA VEGA", 7, 31, 1990}, {"JUAN LUNA", 10, 1, 1988}, 90, 90, 90, 90, 99, true, 90, 96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppState s = entered(c.p1, c.p2);
    calculate(s);
    const CompatibilityResult& r = s.result;
    EXPECT_EQ(r.loveScore, c.love);
    EXPECT_EQ(r.attractionScore, c.attraction);
    EXPECT_EQ(r.lifeScore, c.life);
    EXPECT_EQ(r.lifePathScore, c.lifePath);
    EXPECT_EQ(r.signScore, c.astro);
    EXPECT_EQ(r.sexualMatch, c.sexual);
    EXPECT_EQ(r.numerologyMean, c.mean);
    EXPECT_EQ(r.finalScore, c.score);
    // The needle is set to the final score itself.
    EXPECT_EQ(r.needlePercent, c.score);
  }
}

TEST(EngineCalculation, WritesThePerPersonNumbers) {
  AppState s = entered(kRosa, kTomas);
  calculate(s);
  const PersonNumbers& p1 = s.result.person[0];
  const PersonNumbers& p2 = s.result.person[1];
  // The name numbers agree with letters valued 1 to 9 over and over through the alphabet, with
  // digits summed down to one. The vowels of ROSA VEGA make 6 + 1 + 5 + 1 = 13, so 4; the
  // consonants make 9 + 1 + 4 + 7 = 21, so 3; all letters make 34, so 7; and ROSA alone makes 17,
  // so 8.
  EXPECT_EQ(p1.soulNumber, 4);
  EXPECT_EQ(p1.personalNumber, 3);
  EXPECT_EQ(p1.expressionNumber, 7);
  EXPECT_EQ(p1.sexCompNumber, 8);
  // The digits of 3, 7 and 1990 add up to 29, then 11, then 2.
  EXPECT_EQ(p1.lifePath, 2);
  EXPECT_EQ(p1.zodiac, ZodiacSign::Pisces);
  EXPECT_EQ(p2.soulNumber, 2);
  EXPECT_EQ(p2.personalNumber, 6);
  EXPECT_EQ(p2.expressionNumber, 8);
  EXPECT_EQ(p2.sexCompNumber, 5);
  EXPECT_EQ(p2.lifePath, 8);
  EXPECT_EQ(p2.zodiac, ZodiacSign::Sagittarius);
}

TEST(EngineCalculation, CleansTheStoredNamesBeforeCounting) {
  AppState s = entered({" ROSA VEGA", 3, 7, 1990}, {"  TOMAS LUNA", 11, 25, 1988});
  calculate(s);
  EXPECT_EQ(s.person[0].name, "ROSA VEGA");
  // One run takes off a single leading blank, so of the two entered here one is kept.
  EXPECT_EQ(s.person[1].name, " TOMAS LUNA");
  EXPECT_EQ(s.result.person[0].sexCompNumber, 8);
  EXPECT_EQ(s.result.person[1].sexCompNumber, 0);  // the kept blank leaves an empty first name
  // The blank empties the first name but does not disturb the count over the full name.
  EXPECT_EQ(s.result.person[1].soulNumber, 2);

  calculate(s);  // a second run removes the next blank, as a later calculation would
  EXPECT_EQ(s.person[1].name, "TOMAS LUNA");
}

TEST(EngineCalculation, ASecondCalculationOverwritesEveryField) {
  // The first pair differs from the second in every field, down to a life path that has a
  // value first and none afterwards.
  const Person first1{"JUAN LUNA", 7, 31, 1990}, first2{"ROSA VEGA", 10, 1, 1988};
  const Person second1{"tomas", 1, 5, 999}, second2{"", 4, 25, 2000};
  // A state that never held another pair supplies the expected result.
  AppState fresh = entered(second1, second2);
  calculate(fresh);

  AppState reused = entered(first1, first2);
  calculate(reused);
  const std::vector<std::string> before = fields(reused.result);
  const std::vector<std::string> expected = fields(fresh.result);
  ASSERT_EQ(before.size(), expected.size());
  // If a field were equal for both pairs, a value left over from the first run would go unseen in
  // the final comparison.
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_NE(before[i], expected[i]);

  resetEntries(reused);  // as a restart does
  enter(reused, second1, second2);
  calculate(reused);
  // Fields that should now be "none" are compared as well, so an old value that survived would
  // show.
  EXPECT_EQ(fields(reused.result), expected);
}

}  // namespace
}  // namespace md
