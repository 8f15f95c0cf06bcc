#include "reveal/calculation.h"

#include "engine/life_path.h"
#include "engine/numerology.h"
#include "engine/tables.h"

namespace md {

namespace {

// An entry that was never reset reads as an empty name and no date.
std::string_view nameOf(const PersonEntry& e) {
  return e.NombreStored ? std::string_view(*e.NombreStored) : std::string_view();
}

Maybe<int> lifePathOfEntry(const PersonEntry& e) {
  if (!e.MesNumber || !e.DiaNumber || !e.YearNumber) return std::nullopt;
  return lifePathOf(*e.MesNumber, *e.DiaNumber, *e.YearNumber);
}

Maybe<ZodiacSign> signOfEntry(const PersonEntry& e) {
  if (!e.MesNumber || !e.DiaNumber) return std::nullopt;
  return zodiacSignOf(*e.MesNumber, *e.DiaNumber);
}

}  // namespace

void cleanNames(AppState& s) {
  for (PersonEntry& e : s.person)
    if (e.NombreStored) removeOneLeadingBlank(*e.NombreStored);
}

void computeResult(AppState& s) {
  CompatibilityResult& r = s.result;
  PersonNumbers& n1 = r.person[0];
  PersonNumbers& n2 = r.person[1];
  const PersonEntry& e1 = s.person[0];
  const PersonEntry& e2 = s.person[1];

  n1.soulnumber = soulNumberOf(nameOf(e1));
  n2.soulnumber = soulNumberOf(nameOf(e2));
  r.lovecomp = soulCompatibility(*n1.soulnumber, *n2.soulnumber);

  n1.personalnumber = personalNumberOf(nameOf(e1));
  n2.personalnumber = personalNumberOf(nameOf(e2));
  r.attractioncomp = numberCompatibility(*n1.personalnumber, *n2.personalnumber);

  n1.expressionnumber = expressionNumberOf(*n1.soulnumber, *n1.personalnumber);
  n2.expressionnumber = expressionNumberOf(*n2.soulnumber, *n2.personalnumber);
  r.lifecomp = numberCompatibility(*n1.expressionnumber, *n2.expressionnumber);

  n1.lifepath = lifePathOfEntry(e1);
  n2.lifepath = lifePathOfEntry(e2);
  r.lifepathcomp = lifePathCompatibility(n1.lifepath, n2.lifepath);

  n1.zodiac = signOfEntry(e1);
  n2.zodiac = signOfEntry(e2);
  r.astrologicalcomp = n1.zodiac && n2.zodiac ? signCompatibility(*n1.zodiac, *n2.zodiac) : 0;

  n1.sexcompnumber = sexCompNumberOf(firstNameOf(nameOf(e1)));
  n2.sexcompnumber = sexCompNumberOf(firstNameOf(nameOf(e2)));
  r.sexualcomp = sexCompatible(*n1.sexcompnumber, *n2.sexcompnumber);

  r.promedionumerology = (*r.lovecomp + *r.attractioncomp + *r.lifecomp + *r.lifepathcomp) / 4;
  r.calculoscorefinal = (3 * *r.astrologicalcomp + *r.promedionumerology) / 4;
  r.porcientoflecha = r.calculoscorefinal;
}

void calculate(AppState& s) {
  cleanNames(s);
  computeResult(s);
}

}  // namespace md
