// The engine on its own: two people's inputs in, a result out, with no app state around.
#include "engine/compatibility.h"

#include <gtest/gtest.h>

namespace md {
namespace {

TEST(Compatibility, TheWorkedExampleGivesItsScoreFromInputsAlone) {
  const CompatibilityResult r = compatibilityOf({"ROSA VEGA", 3, 7, 1990}, {"TOMAS LUNA", 11, 25, 1988});
  EXPECT_EQ(r.finalScore, 54);
  EXPECT_EQ(r.needlePercent, 54);
  EXPECT_EQ(r.person[0].zodiac, ZodiacSign::Pisces);
  EXPECT_EQ(r.person[1].zodiac, ZodiacSign::Sagittarius);
}

TEST(Compatibility, AMissingDatePartLeavesItsFiguresWithoutValue) {
  const CompatibilityResult r = compatibilityOf({"ROSA VEGA", std::nullopt, 7, 1990}, {"TOMAS LUNA", 11, 25, std::nullopt});
  EXPECT_FALSE(r.person[0].zodiac);
  EXPECT_FALSE(r.person[0].lifePath);
  EXPECT_EQ(r.person[1].zodiac, ZodiacSign::Sagittarius);
  EXPECT_FALSE(r.person[1].lifePath);
  EXPECT_EQ(r.signScore, 0);
  EXPECT_TRUE(r.finalScore);
}

}  // namespace
}  // namespace md
