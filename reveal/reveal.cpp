#include "reveal/reveal.h"

#include <algorithm>

#include "app/access/accessibility.h"
#include "app/element_parts.h"
#include "app/entry_texts.h"
#include "app/layout.h"
#include "reveal/calculation.h"

namespace md {
namespace {

constexpr int kScoreStep = kRevealSteps - 1;
constexpr std::array<int, kBubbleCount> kBubbleOnSteps = {35, 55, 75, 95};
constexpr int kDoorsFrom = 110;
constexpr double kRevealDateSpacing = 3;  // the entry screens use 5
constexpr double kDrumMinSize = 30;

// The needle's sweep by the score's tens: "sweep3" for the thirties ... "sweep9".
std::string sweepSound(int score) { return "sweep" + std::to_string(std::clamp(score / 10, 3, 9)); }

void place(Element& e, const layout::Spot& s) {
  e.x = s.x;
  e.y = s.y;
}

}  // namespace

RevealPlan planReveal(const AppState& s) {
  const PersonEntry& p2 = s.person[1];
  RevealPlan r;
  r.monthStep = (360 - p2.monthSnap.value_or(0)) / kRevealSteps;
  r.dayStep = (360 - p2.daySnap.value_or(0)) / kRevealSteps;
  r.yearShown = static_cast<double>(p2.year.value_or(0));
  r.yearStep = r.yearShown / kRevealSteps;
  r.needleStep = s.result.needlePercent.value_or(0) / 100.0 * kNeedleDegreesFor100 / kRevealSteps;
  return r;
}

Reveal::Reveal(App& app, Doors& doors, const EntryControls& entry) : app_(app), doors_(doors), entry_(entry) {
  app.flow.on(Step::Reveal, [this](int offset) { step(offset); });
}

void Reveal::build(Element& layer) {
  GaugeParts built = buildGauge(layer, skinOrRed(app_.state.settings.coverskin));
  const GaugeParts& g = gauge_.rebuild(*built.face) = std::move(built);
  revealed_ = {g.nameLines, {entry_.people[0].dateLine, entry_.people[1].dateLine}, g.score, g.percentSign};
  // The dials, buttons and menu button ignore touches while the reveal runs.
  takeTouches(app_.stage, *g.guard);
}

// The gauge as the last build made it; with none, holds that are all empty, so the steps
// go on working the state and touch no element.
const GaugeParts& Reveal::gauge() const {
  static const GaugeParts kNone;
  return gauge_ ? *gauge_ : kNone;
}

void Reveal::describe(std::vector<SemanticNode>& nodes) const {
  const Element* score = gauge_ ? gauge_->score.get() : nullptr;
  if (app_.flow.step() != Step::Reveal || !score || !score->shown()) return;
  addNode(nodes, Role::Text, *score, spokenScore(app_));
}

void Reveal::step(int offset) {
  const GaugeParts& g = gauge();
  if (offset == 0) {
    prepareScreen();
    writeLines();
    computeResult(app_.state);
    setUpReveal();
    app_.playSound(sweepSound(app_.state.result.needlePercent.value_or(0)));
  }
  if (offset == kScoreStep) showScoreAndBubbles();
  if (offset <= kScoreStep) revealStep();
  if (offset == kScoreStep) {
    if (g.score) g.score->text = std::to_string(app_.state.result.needlePercent.value_or(0));
    // The needle has come to rest on its stop.
    app_.stopSound(sweepSound(app_.state.result.needlePercent.value_or(0)));
    app_.playSound("needle");
    app_.access.announce(spokenScore(app_));
  }
  for (std::size_t i = 0; i < kBubbleOnSteps.size(); ++i) {
    if (offset != kBubbleOnSteps[i]) continue;
    if (g.bubbles[i]) g.bubbles[i]->look = "on";
    app_.playSound("chime" + std::to_string(i + 1));
    app_.pulse("bubble");
  }
  if (offset >= kDoorsFrom && offset <= kDoorsFrom + kDoorSteps) openDoors(offset - kDoorsFrom);
}

void Reveal::prepareScreen() {
  const GaugeParts& g = gauge();
  for (Element* b : entry_.buttons)
    if (b) b->visible = false;
  doors_.putAway();
  for (Element* e : {g.score, g.percentSign})
    if (e) e->visible = false;
  for (Element* b : g.bubbles) {
    if (!b) continue;
    b->visible = false;
    b->look = "off";
    b->opacity = 1;
  }
  // Person 2's date is the one that winds back, so it is the one in view, even when the
  // calculation was started from person 1's screen.
  for (std::size_t p = 0; p < 2; ++p) {
    const PersonControls& c = entry_.people[p];
    if (c.prompt) c.prompt->opacity = 0;
    for (Element* e : {c.monthDial, c.dayDial, c.yearDrum})
      if (e) e->visible = p == 1;
  }
  // A finger still on a dial must not turn it under the reveal.
  for (PersonEntry& p : app_.state.person) p.activeDial = DialInUse::None;
  if (g.guard) g.guard->visible = true;
}

void Reveal::writeLines() {
  const GaugeParts& g = gauge();
  AppState& s = app_.state;
  cleanNames(s);
  for (std::size_t p = 0; p < 2; ++p) {
    if (Element* l = g.nameLines[p]) l->text = nameLines(s.person[p]);
    if (Element* d = entry_.people[p].dateLine) {
      d->style.letterSpacing = kRevealDateSpacing;
      d->text = dateLine(s.person[p]);
    }
  }
}

void Reveal::setUpReveal() {
  const GaugeParts& g = gauge();
  plan_ = planReveal(app_.state);
  if (Element* year = entry_.people[1].yearDigits) {
    year->style.letterSpacing = kYearLetterSpacing;
    // A year past four digits, or below zero, still fits the drum's window.
    year->style.minSize = kDrumMinSize;
  }
  // The steps only add to the needle's angle, so it must start from 0 %.
  if (g.needle) g.needle->setRotation(0);
}

void Reveal::revealStep() {
  const GaugeParts& g = gauge();
  const PersonControls& p2 = entry_.people[1];
  const Machinery& m = entry_.machinery;
  if (p2.monthDial) p2.monthDial->rotateBy(plan_.monthStep);
  if (p2.dayDial) p2.dayDial->rotateBy(plan_.dayStep);
  plan_.yearShown -= plan_.yearStep;
  if (p2.yearDigits) p2.yearDigits->text = drumYearText(plan_.yearShown);
  if (m.goldGear) m.goldGear->rotateBy(plan_.goldGearStep);
  if (m.mainGear) m.mainGear->rotateBy(-plan_.mainGearStep);
  if (m.complexGear) m.complexGear->rotateBy(plan_.complexGearStep);
  if (g.needle) g.needle->rotateBy(plan_.needleStep);
  // The drum counts down, a soft tick under the sweep.
  app_.playSound("tickcount");
}

void Reveal::showScoreAndBubbles() {
  const GaugeParts& g = gauge();
  if (g.score) place(*g.score, layout::kScore);
  if (g.percentSign) place(*g.percentSign, layout::kPercentSign);
  for (Element* e : {g.score, g.percentSign})
    if (e) e->visible = true;
  for (Element* b : g.bubbles)
    if (b) b->visible = true;
}

void Reveal::openDoors(int k) {
  const GaugeParts& g = gauge();
  doors_.setOpening(k);
  // The bubbles fade out with the overlay.
  const Element* overlay = doors_.overlay();
  for (Element* b : g.bubbles)
    if (b) b->opacity = overlay ? overlay->opacity : 0;
}

}  // namespace md
