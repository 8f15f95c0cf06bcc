/*
 * Judges the running app against a table of invariants, each one a function that returns an empty
 * string when its rule holds and a sentence about the problem when it does not. brokenInvariant
 * walks the table in order and stops at the first problem, so an earlier row can hide a later one.
 * The checks read the app's flow, state, layers and stage through CheckContext, and take the
 * expected settings from the checking store's own record. Rows not marked for every step wait for
 * the end of an event.
 */
#include "testkit/monkey_checks.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "app/layout.h"
#include "text/utf8.h"

namespace md {
namespace {

// Absolute tolerance for positions, opacities and angles, since placings worked out by division
// need not match bit for bit.
constexpr double kEps = 1e-6;

std::string num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

bool near(double a, double b) { return std::fabs(a - b) < kEps; }

// The step serves as an index into appFlowStates(), so the bounds test must come before the row is
// read. Holding is a fault only in a state whose row does not allow it; passing through a holding
// state without stopping is fine.
std::string flowState(const CheckContext& c) {
  const std::vector<FlowStateDef>& states = appFlowStates();
  const auto n = static_cast<std::size_t>(c.app.flow.step());
  if (n >= states.size()) return "unknown flow state " + std::to_string(n);
  const std::string& label = states[n].label;
  if (c.app.flow.holding() && !states[n].holds) return "holding in '" + label + "', which plays on";
  return {};
}

// The area the Back key reads, by the flow state it belongs to; none before the first start.
Maybe<Area> areaOf(Step s) {
  // A step without a case here falls to MenuScreen, so a new step that belongs elsewhere needs its
  // own case or the area check will report it.
  switch (s) {
    case Step::Startup:
    case Step::Intro: return std::nullopt;
    case Step::Start:
    case Step::FirstPerson:
    case Step::SecondPerson:
    case Step::Reveal:
    case Step::MenuOpening: return Area::Main;
    case Step::Results:
    case Step::ResultsSpanish:
    case Step::ResultsClosing: return Area::Results;
    case Step::MainMenu:
    case Step::MenuClosing: return Area::MainMenu;
    default: return Area::MenuScreen;  // the eight menu screens
  }
}

// Compares two optionals, so an area that is set during Startup or Intro is as much a problem as a
// wrong or missing one later.
std::string area(const CheckContext& c) {
  const Maybe<Area>& now = c.app.state.area;
  const Maybe<Area> expected = areaOf(c.app.flow.step());
  if (now == expected) return {};
  auto name = [](const Maybe<Area>& a) { return std::string(a ? areaName(*a) : ""); };
  return "dondeestoy is '" + name(now) + "' in '" + c.app.flow.label() + "', which belongs to '" + name(expected) +
         "'";
}

// Each results copy holds only in its own language.
std::string resultsCopy(const CheckContext& c) {
  // Steps that are merely passing are not judged; the language has to match only where the flow
  // has stopped.
  if (!c.app.flow.holding()) return {};
  const Step s = c.app.flow.step();
  const bool spanish = c.app.state.settings.language == Language::Spanish;
  if ((s == Step::Results && spanish) || (s == Step::ResultsSpanish && !spanish))
    return "holding in '" + c.app.flow.label() + "' with spanish " + (spanish ? "true" : "false");
  return {};
}

std::string dates(const CheckContext& c) {
  // Both dates hold values from the first main-screen set-up on.
  if (!c.app.state.area) return {};
  // Month and day are judged separately, so 31 with month 2 passes. The unset test comes first in
  // each condition because the value is dereferenced right after it.
  for (int p = 0; p < 2; ++p) {
    const PersonEntry& e = c.app.state.person[p];
    if (!e.month || *e.month < 1 || *e.month > 12)
      return personFieldName("MesNumber", p) + " is " + (e.month ? std::to_string(*e.month) : "unset");
    if (!e.day || *e.day < 1 || *e.day > 31)
      return personFieldName("DiaNumber", p) + " is " + (e.day ? std::to_string(*e.day) : "unset");
  }
  return {};
}

std::string score(const CheckContext& c) {
  // A score is required only in the two results states, but one that is present in another state
  // must still be in range and agree with the needle.
  const CompatibilityResult& r = c.app.state.result;
  const Step step = c.app.flow.step();
  if ((step == Step::Results || step == Step::ResultsSpanish) && !r.finalScore) return "results without a score";
  if (!r.finalScore) return {};
  int s = *r.finalScore;
  if (s < 30 || s > 96) return "calculoscorefinal is " + std::to_string(s);
  // Both sides are optionals, so a needle left unset beside a score of 70 counts as a difference.
  if (r.needlePercent != r.finalScore)
    return "porcientoflecha " + (r.needlePercent ? std::to_string(*r.needlePercent) : std::string("unset")) +
           " differs from calculoscorefinal " + std::to_string(s);
  return {};
}

// Checks one direction only: the ready flag implies that both people's controls were touched and
// both names have a blank. A cleared flag passes even when everything is filled in.
std::string readiness(const CheckContext& c) {
  const AppState& s = c.app.state;
  if (!s.readyToCalculate) return {};
  for (int p = 0; p < 2; ++p) {
    const PersonEntry& e = s.person[p];
    if (!e.monthTouched || !e.dayTouched || !e.yearTouched)
      return "Readypalcalculo with an untouched control of person " + std::to_string(p + 1);
    if (!e.hasBlank) return "Readypalcalculo without a blank in name " + std::to_string(p + 1);
  }
  return {};
}

// Depth-first search that does not enter hidden subtrees. An element with the right name ends the
// search of its own branch, found or not, but the caller still goes on to its siblings.
Element* shownIn(Element& e, const char* name) {
  if (!e.visible) return nullptr;
  if (e.name == name) return e.shown() ? &e : nullptr;
  for (const auto& child : e.children())
    if (Element* found = shownIn(*child, name)) return found;
  return nullptr;
}

std::string strips(const CheckContext& c) {
  // A finger may be dragging the strip, and then it can lie anywhere between two resting places.
  if (c.touchDown) return {};
  static constexpr double kRest[] = {1440, 480, -480, -1440};
  static constexpr const char* kStrip[] = {"screenguide", "screenguide2"};
  // Each language copy has its own strip and its own page counter, and a strip that is not shown
  // is skipped.
  for (int copy = 0; copy < 2; ++copy) {
    Element* strip = shownIn(c.app.layer(Layer::Results), kStrip[copy]);
    if (!strip) continue;
    double x, y;
    strip->stagePosition(x, y);
    const Maybe<int>& page = c.app.state.page[copy];
    if (!page || *page < 1 || *page > 4)
      return std::string(kStrip[copy]) + " shown with page counter " + (page ? std::to_string(*page) : "unset");
    // Pages count from 1 and rest 960 apart: page 3 reads kRest[2] and must be at -480. The range
    // test above keeps this index inside the four entries.
    if (!near(x, kRest[*page - 1]))
      return std::string(kStrip[copy]) + " at x " + num(x) + " outside a drag, page " + std::to_string(*page) +
             " rests at " + num(kRest[*page - 1]);
  }
  return {};
}

// A door half is put away or on one of the 13 placings from closed to open.
bool doorPlaced(double x, double closed, double open, double away) {
  if (near(x, away)) return true;
  // Step k = 0 is closed and k = 12 is open. With closed at 0 and open at 120 the placings are 10
  // apart, so 30 passes and 35 does not.
  for (int k = 0; k <= 12; ++k)
    if (near(x, closed + (open - closed) * k / 12.0)) return true;
  return false;
}

std::string doors(const CheckContext& c) {
  Element& layer = c.app.layer(Layer::Doors);
  Element* g1 = layer.child("gate1");
  Element* g2 = layer.child("gate2");
  Element* overlay = layer.child("dummyomni");
  if (!g1 || !g2 || !overlay) return "a door half or the overlay is missing";
  namespace L = layout;
  if (!doorPlaced(g1->x, L::kGate1Closed, L::kGate1Open, L::kGate1Away)) return "gate1 at x " + num(g1->x);
  if (!doorPlaced(g2->x, L::kGate2Closed, L::kGate2Open, L::kGate2Away)) return "gate2 at x " + num(g2->x);
  // The two x values must keep the sum they have when closed: if one half moves by +40, the other
  // must move by -40. The tests above cannot see this, as each half may be on a valid placing of
  // its own while the two are at different steps.
  if (!near(g1->x + g2->x, L::kGate1Closed + L::kGate2Closed))
    return "the halves are not mirror images: " + num(g1->x) + " and " + num(g2->x);
  // Written as a negated range so that a NaN opacity, which fails both comparisons, is reported
  // too.
  if (!(overlay->opacity >= -kEps && overlay->opacity <= 0.96 + kEps))
    return "overlay opacity " + num(overlay->opacity);
  return {};
}

// The backdrop and both door halves wear the skin in force ("red" for a name it does not know).
std::string skin(const CheckContext& c) {
  // An element that is absent is passed over here; a missing door half is reported by doors.
  const std::string want = skinOrRed(c.app.state.settings.coverskin);
  Element& doorsLayer = c.app.layer(Layer::Doors);
  for (const char* name : {"gate1", "gate2"})
    if (Element* g = doorsLayer.child(name); g && g->look != want)
      return std::string(name) + " wears '" + g->look + "' under the skin '" + want + "'";
  if (Element* cover = c.app.layer(Layer::Cover).child("backgroundcover"); cover && cover->look != want)
    return "backgroundcover wears '" + cover->look + "' under the skin '" + want + "'";
  return {};
}

// The lost text is not cleared by later opens, so a loss keeps being reported for the rest of the
// run. A pending write is a problem at the moment of the check, so the app must flush before the
// step ends.
std::string store(const CheckContext& c) {
  if (!c.store.lost().empty()) return "a relaunch lost settings: " + c.store.lost();
  if (!c.store.pending().empty()) return "'" + c.store.pending().begin()->first + "' written without a flush";
  return {};
}

// Works out what each setting should be from the flushed values and the defaults, then compares
// the live one. The store row stands earlier in the table, so unflushed writes have already been
// reported when this runs.
std::string settings(const CheckContext& c) {
  const AppSettings& s = c.app.state.settings;
  const std::map<std::string, std::string>& stored = c.store.flushed();
  auto skin = stored.find("coverskin");
  std::string wantSkin = skin != stored.end() ? skin->second : "red";
  // An unset coverskin never equals a text, so it is a problem even when the store holds nothing
  // and "red" is expected.
  if (s.coverskin != wantSkin)
    return "coverskin is '" + s.coverskin.value_or("(unset)") + "' but the store holds '" + wantSkin + "'";
  auto lang = stored.find(kLanguageStoreKey);
  // A stored flag wins over the device language, and anything but "true" counts as false. With
  // nothing stored the launch language decides, and a code that is not recognised gives English.
  const Language want = lang != stored.end() ? languageOfFlag(lang->second == "true")
                                             : languageOfCode(c.launchLanguage).value_or(Language::English);
  if (s.language != want)
    return std::string("spanish is ") + (spanishFlag(s.language) ? "true" : "false") +
           (lang != stored.end() ? " but the store holds '" + lang->second + "'"
                                   : " on a device in '" + c.launchLanguage + "' with nothing stored");
  // The switches: on unless the store holds "false".
  const std::pair<const char*, bool> switches[] = {{"sound", s.sound}, {"haptics", s.haptics}};
  for (const auto& [key, on] : switches) {
    auto kept = stored.find(key);
    // Only the exact text "false" switches a setting off; a missing key or a text such as "0"
    // leaves it on.
    if (on != (kept == stored.end() || kept->second != "false"))
      return std::string(key) + " is " + (on ? "on" : "off") + " but the store says otherwise";
  }
  return {};
}

std::string elementProblem(const Element& e) {
  // Must come before the range tests: NaN compares false with both bounds and would slip through
  // them.
  for (double v : {e.x, e.y, e.width, e.height, e.opacity, e.rotation()})
    if (!std::isfinite(v)) return "a value that is not finite";
  if (e.opacity < -kEps || e.opacity > 1 + kEps) return "opacity " + num(e.opacity);
  if (e.rotation() < -180 - kEps || e.rotation() > 180 + kEps) return "rotation " + num(e.rotation());
  if ((e.hasText || e.isInput) && !isValidUtf8(e.text)) return "text that is not valid UTF-8";
  if (e.isInput && e.text.find_first_of("\n\r") != std::string::npos) return "an input holding a line break";
  if (e.clip) {
    const Clip& k = *e.clip;
    // An empty segment list fails for any index, so a clip needs at least one segment.
    if (k.segment < 0 || k.segment >= static_cast<int>(k.segments.size())) return "a clip past its segments";
    if (k.frame < 0) return "a clip at a negative frame";
  }
  return {};
}

// Visits the parent before its children and stops at the first problem, so focusFound is
// meaningful only when the result is empty.
std::string walkElements(const Element& e, const Element* focused, bool& focusFound) {
  if (&e == focused) focusFound = true;
  if (std::string p = elementProblem(e); !p.empty()) return "'" + e.name + "' has " + p;
  for (const auto& child : e.children())
    if (std::string p = walkElements(*child, focused, focusFound); !p.empty()) return p;
  return {};
}

std::string elements(const CheckContext& c) {
  const Element* focused = c.app.stage.focusedInput();
  // With no focused input there is nothing to find, so the search starts out satisfied.
  bool focusFound = focused == nullptr;
  if (std::string p = walkElements(c.app.stage.root(), focused, focusFound); !p.empty()) return p;
  // Compared by address only: a focus left on a removed input must not be read.
  if (!focusFound) return "the focused input is no longer on the stage";
  return {};
}

}  // namespace

const std::vector<Invariant>& invariants() {
  // The order decides which problem is reported when several rules are broken at once. The flag is
  // everyStep; the strip is judged only once an event is complete, as is the walk over the whole
  // element tree.
  static const std::vector<Invariant> all = {
      {"flow", true, flowState},   {"area", true, area},   {"results copy", true, resultsCopy},
      {"dates", true, dates},
      {"score", true, score},      {"readiness", true, readiness}, {"strip", false, strips},
      {"doors", true, doors},      {"store", true, store}, {"settings", true, settings}, {"skin", true, skin},
      {"elements", false, elements},
  };
  return all;
}

std::string brokenInvariant(const CheckContext& context, bool endOfEvent) {
  for (const Invariant& inv : invariants())
    if (!(inv.everyStep || endOfEvent)) continue;
    else if (std::string problem = inv.check(context); !problem.empty()) return std::string(inv.name) + ": " + problem;
  return {};
}

}  // namespace md
