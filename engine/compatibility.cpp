/*
 * Computes each score from both people's numbers, then blends the scores into one final figure.
 * Later steps read fields that earlier ones filled, so the order matters: expression numbers need
 * the soul and personal numbers, and the final score needs the mean.
 */
#include "engine/compatibility.h"

#include "engine/life_path.h"
#include "engine/numerology.h"
#include "engine/tables.h"

namespace md {

namespace {

// All three date parts are needed here, while signOfInput manages without the year.
std::optional<int> lifePathOfInput(const PersonInput& p) {
  if (!p.month || !p.day || !p.year) return std::nullopt;
  return lifePathOf(*p.month, *p.day, *p.year);
}

std::optional<ZodiacSign> signOfInput(const PersonInput& p) {
  if (!p.month || !p.day) return std::nullopt;
  return zodiacSignOf(*p.month, *p.day);
}

}  // namespace

CompatibilityResult compatibilityOf(const PersonInput& e1, const PersonInput& e2) {
  CompatibilityResult r;
  PersonNumbers& n1 = r.person[0];
  PersonNumbers& n2 = r.person[1];

  n1.soulNumber = soulNumberOf(e1.name);
  n2.soulNumber = soulNumberOf(e2.name);
  r.loveScore = soulCompatibility(*n1.soulNumber, *n2.soulNumber);

  n1.personalNumber = personalNumberOf(e1.name);
  n2.personalNumber = personalNumberOf(e2.name);
  r.attractionScore = numberCompatibility(*n1.personalNumber, *n2.personalNumber);

  n1.expressionNumber = expressionNumberOf(*n1.soulNumber, *n1.personalNumber);
  n2.expressionNumber = expressionNumberOf(*n2.soulNumber, *n2.personalNumber);
  r.lifeScore = numberCompatibility(*n1.expressionNumber, *n2.expressionNumber);

  n1.lifePath = lifePathOfInput(e1);
  n2.lifePath = lifePathOfInput(e2);
  r.lifePathScore = lifePathCompatibility(n1.lifePath, n2.lifePath);

  n1.zodiac = signOfInput(e1);
  n2.zodiac = signOfInput(e2);
  // An unknown sign scores 0 instead of leaving the field empty, because the final score
  // dereferences it.
  r.signScore = n1.zodiac && n2.zodiac ? signCompatibility(*n1.zodiac, *n2.zodiac) : 0;

  n1.sexCompNumber = sexCompNumberOf(firstNameOf(e1.name));
  n2.sexCompNumber = sexCompNumberOf(firstNameOf(e2.name));
  r.sexualMatch = sexCompatible(*n1.sexCompNumber, *n2.sexCompNumber);

  r.numerologyMean = (*r.loveScore + *r.attractionScore + *r.lifeScore + *r.lifePathScore) / 4;
  // The sign score weighs three quarters, and both divisions drop the remainder: scores 80, 70, 60
  // and 55 average to 66, and with a sign score of 90 the result is (270 + 66) / 4 = 84.
  r.finalScore = (3 * *r.signScore + *r.numerologyMean) / 4;
  r.needlePercent = r.finalScore;
  return r;
}

}  // namespace md
