#include "engine/compatibility.h"

#include "engine/life_path.h"
#include "engine/numerology.h"
#include "engine/tables.h"

namespace md {

namespace {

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

  n1.soulnumber = soulNumberOf(e1.name);
  n2.soulnumber = soulNumberOf(e2.name);
  r.lovecomp = soulCompatibility(*n1.soulnumber, *n2.soulnumber);

  n1.personalnumber = personalNumberOf(e1.name);
  n2.personalnumber = personalNumberOf(e2.name);
  r.attractioncomp = numberCompatibility(*n1.personalnumber, *n2.personalnumber);

  n1.expressionnumber = expressionNumberOf(*n1.soulnumber, *n1.personalnumber);
  n2.expressionnumber = expressionNumberOf(*n2.soulnumber, *n2.personalnumber);
  r.lifecomp = numberCompatibility(*n1.expressionnumber, *n2.expressionnumber);

  n1.lifepath = lifePathOfInput(e1);
  n2.lifepath = lifePathOfInput(e2);
  r.lifepathcomp = lifePathCompatibility(n1.lifepath, n2.lifepath);

  n1.zodiac = signOfInput(e1);
  n2.zodiac = signOfInput(e2);
  r.astrologicalcomp = n1.zodiac && n2.zodiac ? signCompatibility(*n1.zodiac, *n2.zodiac) : 0;

  n1.sexcompnumber = sexCompNumberOf(firstNameOf(e1.name));
  n2.sexcompnumber = sexCompNumberOf(firstNameOf(e2.name));
  r.sexualcomp = sexCompatible(*n1.sexcompnumber, *n2.sexcompnumber);

  r.numerologyMean = (*r.lovecomp + *r.attractioncomp + *r.lifecomp + *r.lifepathcomp) / 4;
  r.finalScore = (3 * *r.astrologicalcomp + *r.numerologyMean) / 4;
  r.needlePercent = r.finalScore;
  return r;
}

}  // namespace md
