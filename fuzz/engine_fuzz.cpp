// The calculation over any two names and any dates the dials and the drum can set.
#include "app/app_state.h"
#include "app/entry_texts.h"
#include "engine/numerology.h"
#include "fuzz/fuzz_input.h"
#include "reveal/calculation.h"
#include "text/utf8.h"

using namespace md;
using md::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  md::fuzz::Input in(data, size);
  AppState s;
  resetEntries(s);
  for (PersonEntry& e : s.person) {
    e.month = 1 + in.byte() % 12;
    e.day = 1 + in.byte() % 31;
    // The drum steps one year at a time from 2000, so any year is reachable in principle.
    e.year = in.int64();
  }
  s.person[0].name = in.text(512);
  s.person[1].name = std::string(in.rest());
  calculate(s);
  const CompatibilityResult& r = s.result;
  require(r.finalScore.has_value(), "no score");
  require(*r.finalScore >= 30 && *r.finalScore <= 96, "score out of range",
          std::to_string(*r.finalScore));
  require(r.needlePercent == r.finalScore, "gauge differs from score");
  for (const PersonNumbers& n : r.person) {
    for (const Maybe<int>& v : {n.soulNumber, n.personalNumber, n.expressionNumber, n.sexCompNumber})
      require(v && *v >= 0 && *v <= 9, "a name number outside 0 to 9");
    require(!n.lifePath || (*n.lifePath >= 1 && *n.lifePath <= 9), "a life path outside 1 to 9");
  }
  // What the reveal and the results show of the same values.
  for (const PersonEntry& e : s.person) {
    std::string lines = nameLines(*e.name);
    require(lines.size() == e.name->size(), "the name lines changed the name's length");
    require(!drumYearText(static_cast<double>(*e.year)).empty(), "an empty drum year");
    require(isValidUtf8(capitalized(*e.name)), "capitalized gave broken UTF-8");
    (void)firstNameOf(*e.name);
  }
  return 0;
}
