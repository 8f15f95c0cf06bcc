/*
 * Turns touches on two dials and a drum into a birth month, day and year, and shows a stored date
 * on them again. A touch start records a reference and marks the control in use, each move reads
 * that mark to turn a dial or step the year, and the release snaps the dial, stores its value and
 * clears the mark. The date lives in the person's entry, while element and drag references belong
 * to one build, so most methods return early without one. Steps asked for by a screen reader are
 * played as touches on the stage and take the same path.
 */
#include "entry/dials.h"

#include <cmath>
#include <numbers>
#include <set>

#include "app/access/accessibility.h"
#include "app/entry_texts.h"
#include "app/hints.h"
#include "app/ink.h"
#include "content/month_names.h"

namespace md {
namespace {

struct LabelStyle {
  const char* prefix;  // label element names: mes1 .. mes12, dia1 .. dia31
  double size, width, height, letterSpacing;
};
constexpr LabelStyle kMonthLabels{"mes", 30, 80, 40, 2};
constexpr LabelStyle kDayLabels{"dia", 20, 40, 30, -1};  // 31 to a ring: tight digits

std::string labelText(bool months, int value, Language language) {
  if (!months) return std::to_string(value);
  // substr counts bytes, so this gives three letters as long as the names begin with single-byte
  // ones.
  return std::string(monthName(value, language).substr(0, 3));
}

}  // namespace

// Month first, then day: dial() and build() rely on this order. The member pointers let the same
// functions turn, snap and restore either dial.
const std::array<DateControls::DialKind, 2> DateControls::kDialKinds{{
    {DialInUse::Month, "meses_mc", "targetmeses", "guiameses", &monthSectors, &PersonEntry::monthAngle,
     &PersonEntry::monthSnap, &PersonEntry::month, &PersonEntry::monthTouched, -3, 5, 1.5, "tickmonth"},
    {DialInUse::Day, "dias_mc", "targetdias", "guiadias", &daySectors, &PersonEntry::dayAngle, &PersonEntry::daySnap,
     &PersonEntry::day, &PersonEntry::dayTouched, 3, -5, -1.5, "tickday"},
}};

// Screen y grows downwards, which makes the angle run clockwise: a finger straight above the
// centre gives -90, one straight below gives 90.
double fingerAngle(const Element& about, double x, double y) {
  double cx, cy;
  about.stagePosition(cx, cy);
  return std::atan2(y - cy, x - cx) * 180 / std::numbers::pi;
}

std::string drumDigits(Year year) {
  // "0" before a negative year would read "0-42"; show it as the count-down does.
  if (year < 0) return drumYearText(static_cast<double>(year));
  // Appending keeps GCC 12's false -Wrestrict on "0" + string quiet in release builds.
  std::string digits = year < 1000 ? "0" : "";
  // One zero at most, not padding to four digits: 950 becomes "0950", 42 becomes "042".
  digits += std::to_string(year);
  return digits;
}

DateControls::DateControls(App& app, int person, const Machinery& machinery)
    : app_(app), person_(person), machinery_(machinery) {}

// A reference into the app state, so writes through it are the stored date itself; this class
// keeps no copy.
PersonEntry& DateControls::entry() const { return app_.state.person[person_]; }
std::string DateControls::suffix() const { return dialSuffix(person_); }

// Whatever is not Month gives the day dial, so callers deal with Year before they come here.
DateControls::Dial& DateControls::dial(Parts& parts, DateControl c) {
  return parts.dials[c == DateControl::Month ? 0 : 1];
}
const DateControls::Dial* DateControls::dial(DateControl c) const {
  return built_ ? &built_->dials[c == DateControl::Month ? 0 : 1] : nullptr;
}

Element* DateControls::target(DateControl c) const {
  if (!built_) return nullptr;
  return c == DateControl::Year ? built_->yearTarget : dial(c)->target;
}
Element* DateControls::hint(DateControl c) const {
  if (!built_) return nullptr;
  return c == DateControl::Year ? built_->yearHint : dial(c)->hint;
}
Element* DateControls::control(DateControl c) const {
  if (!built_) return nullptr;
  return c == DateControl::Year ? built_->drum : dial(c)->disc;
}
Element* DateControls::yearDigits() const { return built_ ? built_->numbers.get() : nullptr; }

void DateControls::build(Element& layer) {
  const Language language = app_.state.settings.language;
  Parts parts;
  parts.dials[0].kind = &kDialKinds[0];
  parts.dials[1].kind = &kDialKinds[1];
  buildDial(layer, parts.dials[0], layout::kMonthDial, language);
  buildDial(layer, parts.dials[1], layout::kDayDial, language);
  buildDrum(layer, parts);
  // std::move is only a cast, so parts.drum can still be read for rebuild() before the assignment
  // empties parts.
  built_.rebuild(*parts.drum) = std::move(parts);
}

void DateControls::buildDial(Element& layer, Dial& d, const layout::Spot& spot, Language language) {
  const DialKind& k = *d.kind;
  Element& disc = addPlaced(layer, k.element + suffix(), spot);
  disc.artwork = "dial";
  disc.look = languageInfo(language).look;
  // Each label sits where its snap angle brings it under the mark at the top, so the
  // labels run clockwise from the first month or day.
  const bool months = k.table == &monthSectors;
  const LabelStyle& ls = months ? kMonthLabels : kDayLabels;
  // July has two rows in the month table, one at each end of the range; the set lets only the
  // first of them make a label.
  std::set<int> labelled;
  for (const DialSector& s : k.table()) {
    if (!labelled.insert(s.value).second) continue;
    // The label stands as far anticlockwise from the top as the dial must turn clockwise to bring
    // it there. December snaps at 30, so its label is placed at -30, up and to the left.
    const double at = -s.snap * std::numbers::pi / 180;
    const TextStyle style = textStyle("condensed-bold", ls.size, kBrassLight, Align::Center, ls.letterSpacing);
    Element& label = addText(disc, ls.prefix + std::to_string(s.value),
                             {layout::kDialLabelRadius * std::sin(at), -layout::kDialLabelRadius * std::cos(at),
                              ls.width, ls.height},
                             style, labelText(months, s.value, language));
    // Tilted by the same angle, so the dial's own turn cancels it and the label reads upright
    // under the mark.
    label.setRotation(-s.snap);
  }
  d.target = &addPlaced(disc, k.targetName, {0, 0, spot.w, spot.h});
  d.hint = &addHint(disc, k.hintName, "hint_ring", {0, 0, layout::kDialHintSize, layout::kDialHintSize});
  d.disc = &disc;
  // Rotation 0 means month 1 or day 1; showStored() turns the dial on to a stored date.
  d.disc->setRotation(0);
}

void DateControls::buildDrum(Element& layer, Parts& parts) {
  Element& drum = addPlaced(layer, "year_cover" + suffix(), layout::kYearCover);
  drum.artwork = "year_cover";
  drum.look = languageInfo(app_.state.settings.language).look;
  const TextStyle digits = textStyle("display", 66, kLightInk, Align::Center, kYearLetterSpacing);
  // The 2000 is only for show: the entry's year stays without a value until dragYear() makes its
  // first step.
  parts.numbers = &addText(drum, "numbers", layout::kYearDigits, digits, std::to_string(entry().year.value_or(2000)));
  TextStyle small = digits;
  small.size = 30;
  small.letterSpacing = 0;
  parts.percent = &addText(drum, "porciento", layout::kYearDigits, small);
  parts.yearTarget = &addPlaced(drum, "yeartarget", {0, 0, layout::kYearCover.w, layout::kYearCover.h});
  parts.yearHint = &addHint(drum, "guiaanos", "hint_ring", layout::kYearHint);
  parts.drum = &drum;
}

void DateControls::setShown(bool shown) {
  if (!built_) return;
  for (Element* e : {built_->dials[0].disc, built_->dials[1].disc, built_->drum})
    if (e) e->visible = shown;
}

void DateControls::touchStart(DateControl c, const EventInfo& e) {
  if (!built_) return;
  PersonEntry& p = entry();
  if (c == DateControl::Year) {
    // Set by the touch itself, not by a change of value; the dials do the same with their own
    // flags, and the entry checks look at these flags alone.
    p.yearTouched = true;
    p.activeDial = DialInUse::Year;
    built_->yearDragStart = e.y;
    return;
  }
  Dial& d = dial(*built_, c);
  if (!d.disc) return;
  p.*(d.kind->touched) = true;
  p.activeDial = d.kind->mode;
  // With the start angle negated here, turnDial() adds only the turn since the touch, so the dial
  // does not jump to the finger. Touched at 20 and moved to 50, a dial last snapped at 30 shows
  // 60.
  d.offset = -fingerAngle(*d.disc, e.x, e.y);
}

// The mark set at the touch start decides what moves, not where the finger is, so a drag goes on
// outside the control. Without a mark nothing turns.
void DateControls::move(const EventInfo& e) {
  if (!built_) return;
  const DialInUse mode = entry().activeDial.value_or(DialInUse::None);
  for (Dial& d : built_->dials)
    if (mode == d.kind->mode) turnDial(d, e);
  if (mode == DialInUse::Year) dragYear(*built_, e);
}

void DateControls::turnDial(Dial& d, const EventInfo& e) {
  if (!d.disc) return;
  const DialKind& k = *d.kind;
  const double a = fingerAngle(*d.disc, e.x, e.y);
  d.deg = a;
  // The angle at the last snap plus the turn of the finger since the touch start.
  const int sectorBefore = sectorAt(k.table(), d.disc->rotation()).value;
  d.disc->setRotation(a + d.offset + (entry().*k.angle).value_or(0));
  // The gears follow the finger's absolute angle, not its turn since the touch: at 20 degrees the
  // month dial puts the main gear at -60.
  if (machinery_.mainGear) machinery_.mainGear->setRotation(a * k.mainFactor);
  if (machinery_.goldGear) machinery_.goldGear->setRotation(a * k.goldFactor);
  if (machinery_.complexGear) machinery_.complexGear->setRotation(a * k.complexFactor);
  playClicks();
  // The ratchet is heard once for every sector the dial passes into.
  if (sectorAt(k.table(), d.disc->rotation()).value != sectorBefore) ratchet(k.tick);
}

void DateControls::dragYear(Parts& parts, const EventInfo& e) {
  PersonEntry& p = entry();
  Year year = p.year.value_or(2000);
  // At most one step per move; the reference jumps to the finger, dropping the rest.
  const Year before = year;
  // Up the screen is a smaller y and a later year. From a reference of 300, a move to 249 adds one
  // year; a single move to 180 also adds just one, and the next step is measured from 180.
  if (parts.yearDragStart - e.y > kYearStepPixels) {
    p.year = ++year;
    parts.yearDragStart = e.y;
  } else if (e.y - parts.yearDragStart > kYearStepPixels) {
    p.year = --year;
    parts.yearDragStart = e.y;
  }
  if (parts.numbers) {
    parts.numbers->text = drumDigits(year);
    parts.numbers->style.letterSpacing = kYearLetterSpacing;
  }
  if (parts.drum) {
    parts.drumDegrees = fingerAngle(*parts.drum, e.x, e.y);
    if (machinery_.goldGear) machinery_.goldGear->setRotation(parts.drumDegrees * -5);
  }
  playClicks();
  // A tick for every year the drum steps.
  if (year != before) ratchet("tickyear");
}

void DateControls::release() {
  PersonEntry& p = entry();
  const DialInUse mode = p.activeDial.value_or(DialInUse::None);
  if (built_)
    for (Dial& d : built_->dials)
      if (mode == d.kind->mode) snapDial(d);
  if (mode == DialInUse::Year) stopClicks();
  // Moves after this find no control in use until the next touch start.
  p.activeDial = DialInUse::None;
  // Runs on every release, even if no dial was in use; without a stored month the text is the name
  // of month 1.
  p.monthText = std::string(monthName(p.month.value_or(1), app_.state.settings.language));
}

void DateControls::snapDial(Dial& d) {
  if (!d.disc) return;
  const DialKind& k = *d.kind;
  PersonEntry& p = entry();
  const DialSector& s = sectorAt(k.table(), d.disc->rotation());
  p.*k.snap = s.snap;
  p.*k.number = s.value;
  // The disc has to stand on the snap before its rotation is read back below, because the next
  // drag starts from that stored angle.
  d.disc->setRotation(s.snap);
  stopClicks();
  // Kept as the display holds it: a snap of 210 is -150 here.
  p.*k.angle = d.disc->rotation();
}

void DateControls::describe(std::vector<SemanticNode>& nodes) const {
  const std::string digit = personDigit(person_);
  const Language language = app_.state.settings.language;
  if (!built_) return;
  for (const Dial& d : built_->dials) {
    if (!d.disc || !d.disc->shown()) continue;
    const bool months = d.kind->table == &monthSectors;
    // Read from the disc rather than the entry, so a dial in mid-turn or never touched still
    // reports what it shows.
    const int value = sectorAt(d.kind->table(), d.disc->rotation()).value;
    SemanticNode& n = addNode(nodes, Role::Slider, *d.disc, spokenText(app_, (months ? "a11y.month" : "a11y.day") + digit));
    n.value = value;
    n.minimum = 1;
    n.maximum = months ? 12 : 31;
    n.valueText = months ? std::string(monthName(value, language)) : std::to_string(value);
  }
  if (const Element* drum = built_->drum; drum && drum->shown()) {
    SemanticNode& n = addNode(nodes, Role::Slider, *drum, spokenText(app_, "a11y.year" + digit));
    const Year year = entry().year.value_or(2000);
    // Minimum and maximum are left unset, as dragYear() puts no limits on the year.
    n.value = year;
    n.valueText = std::to_string(year);
  }
}

// The id must be the full element name with the person's suffix. Without a build control() gives
// null and nothing matches.
std::optional<DateControl> DateControls::controlNamed(std::string_view id) const {
  for (DateControl c : {DateControl::Month, DateControl::Day, DateControl::Year})
    if (const Element* e = control(c); e && e->name == id) return c;
  return std::nullopt;
}

void DateControls::step(DateControl c, int direction) {
  if (!built_) return;
  if (c != DateControl::Year) {
    stepDial(dial(*built_, c), direction);
    return;
  }
  const Element* target = built_->yearTarget;
  if (!target) return;
  const Element::Box b = target->stageBounds();
  const double x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
  // Just past one step: up adds a year.
  const double to = y - direction * (kYearStepPixels + 1);
  // The touches go through the stage so that the bound handlers do the work, with flags, sounds
  // and entry refresh as for a finger. dragYear() wants more than 50 pixels, hence the 51.
  app_.stage.touchBegin(x, y);
  app_.stage.touchMove(x, to);
  app_.stage.touchEnd(x, to);
}

void DateControls::stepDial(Dial& d, int direction) {
  if (!d.disc) return;
  const std::span<const DialSector> table = d.kind->table();
  const int count = d.kind->table == &monthSectors ? 12 : 31;
  const int value = sectorAt(table, d.disc->rotation()).value;
  // Wraps at both ends; the added count keeps the remainder from going negative. One back from
  // January: (-1 % 12 + 12) % 12 + 1 is 12.
  const int wanted = ((value - 1 + direction) % count + count) % count + 1;
  double snap = 0;
  for (const DialSector& s : table)
    if (s.value == wanted) snap = s.snap;
  // The finger turns the dial from where its last snap left it to the wanted sector's middle.
  const double from = (entry().*(d.kind->angle)).value_or(0);
  // Brought into -180..180, the turn takes the short way round: from January at 0 to February at
  // 330 it is -30, not 330.
  const double turn = normalizeDegrees(snap - from);
  double cx, cy;
  d.disc->stagePosition(cx, cy);
  const double r = 0.75 * std::min(d.disc->width, d.disc->height) / 2;
  auto at = [&](double degrees, double& x, double& y) {
    // Here 0 is the top of the dial, while screen angles start at the right, hence the 90 taken
    // off.
    const double rad = (degrees - 90) * std::numbers::pi / 180;
    x = cx + r * std::cos(rad);
    y = cy + r * std::sin(rad);
  };
  double x, y;
  at(0, x, y);
  app_.stage.touchBegin(x, y);
  at(turn, x, y);
  app_.stage.touchMove(x, y);
  app_.stage.touchEnd(x, y);
}

void DateControls::showStored() {
  if (!built_) return;
  const PersonEntry& p = entry();
  // Takes the snap of the last release; a dial that has none goes to 0, which is month 1 or day 1.
  for (Dial& d : built_->dials)
    if (d.disc) d.disc->setRotation((p.*(d.kind->snap)).value_or(0));
  if (Element* numbers = built_->numbers) {
    numbers->text = std::to_string(p.year.value_or(2000));
    numbers->style.letterSpacing = kYearLetterSpacing;
  }
}

void DateControls::clearPercent() {
  if (Element* percent = built_ ? built_->percent.get() : nullptr) percent->text.clear();
}

void DateControls::ratchet(std::string_view sound) {
  app_.playSound(sound);
  app_.pulse("tick");
}

// Called on every move, so a clip that is already playing is left to run instead of being started
// again.
void DateControls::playClicks() {
  Element* c = machinery_.clicks;
  if (c && c->clip && !c->clip->playing) app_.stage.play(*c, "on");
}

// It is not told which control was in use, so it stops all three ticks.
void DateControls::stopClicks() {
  if (machinery_.clicks) app_.stage.stopAt(*machinery_.clicks, "off");
  for (const char* tick : {"tickmonth", "tickday", "tickyear"}) app_.stopSound(tick);
}

}  // namespace md
