/*
 * Runs the entry of two names and birth dates, one person at a time, up to the press that starts
 * the reveal. build() makes the elements for both people and hands the reveal what it works on;
 * reaching a person's step then fills in what is stored, shows that person's controls and binds
 * their handlers. Touches and focus changes write to the person's entry, after which the blank
 * test and the readiness rule run again, in that order. The answers live in the app state and the
 * elements only in the current build, so methods that touch elements first check that a build is
 * there.
 */
#include "entry/entry_screen.h"

#include "app/access/accessibility.h"
#include "app/entry_texts.h"
#include "app/hints.h"
#include "app/ink.h"
#include "content/content.h"
#include "entry/name_input.h"

namespace md {
namespace {

struct ButtonDef {
  const char* name;
  const char* artwork;
  const char* caption;  // content key
  layout::Spot spot;
  double captionSize;
  double captionY;      // the heart's middle sits a little above its box's middle
  double captionWidth;  // the plate's dark face less a margin each side
};

// Captions in either language share a size; a longer one shrinks a little to keep its margin.
constexpr ButtonDef kButtons[3] = {
    {"boton1", "boton1", "entry.person1", layout::kButton1, 26, 0, 158},
    {"boton2", "boton2", "entry.person2", layout::kButton2, 26, 0, 158},
    {"boton3", "boton3", "entry.calculate", layout::kButton3, 27, -8, 118},
};

// Where the marks above the dials stand: the dials never move, so neither do they.
constexpr layout::Spot kMarks[2] = {
    {layout::kMonthDial.x, layout::kMonthDial.y - layout::kDialMarkOffset, layout::kDialMarkW, layout::kDialMarkH},
    {layout::kDayDial.x, layout::kDayDial.y - layout::kDialMarkOffset, layout::kDialMarkW, layout::kDialMarkH},
};


}  // namespace

// Both date controls hold a reference to controls_.machinery, which is filled only when handOver()
// runs; from then on they reach the gears and the clicks through it without being told.
EntryScreen::EntryScreen(App& app)
    : app_(app), dates_{{{app, 0, controls_.machinery}, {app, 1, controls_.machinery}}} {
  app.flow.on(Step::FirstPerson, [this](int) { setUpEntryState(0); });
  app.flow.on(Step::SecondPerson, [this](int) { setUpEntryState(1); });
}

bool EntryScreen::inEntryState() const {
  Step s = app_.flow.step();
  return s == Step::FirstPerson || s == Step::SecondPerson;
}

// Any step other than the second person's gives 0, so describe() and act() ask inEntryState() as
// well.
int EntryScreen::personInView() const { return app_.flow.step() == Step::SecondPerson ? 1 : 0; }

// --- what a screen reader finds ---------------------------------------------------------

void EntryScreen::describe(std::vector<SemanticNode>& nodes) const {
  if (!built_ || !inEntryState() || !app_.layer(Layer::Main).shown()) return;
  const int p = personInView();
  const std::size_t at = static_cast<std::size_t>(p);
  if (const Element* input = built_->people[at].input; input && input->shown()) {
    SemanticNode& n = addNode(nodes, Role::TextField, *input, spokenText(app_, "a11y.name" + personDigit(p)));
    n.valueText = input->text;
  }
  dates_[at].describe(nodes);
  for (int i = 0; i < 3; ++i) {
    const Element* b = built_->buttons[static_cast<std::size_t>(i)];
    if (!b || !b->shown()) continue;
    SemanticNode& n = addNode(nodes, Role::Button, *b, captionOf(*b));
    // Only the button of the person in view can be current; the calculate button has index 2 and
    // never equals p.
    n.current = i == p;
  }
}

// Takes on only the sliders of the person in view and returns false for everything else, leaving
// the state as it was.
bool EntryScreen::act(const SemanticNode& node, SemanticAction action) {
  if (node.role != Role::Slider || action == SemanticAction::Activate || !inEntryState()) return false;
  DateControls& d = dates_[static_cast<std::size_t>(personInView())];
  const std::optional<DateControl> c = d.controlNamed(node.id);
  if (!c) return false;
  // Activate was turned down above, so an action other than Increase counts as one step back.
  d.step(*c, action == SemanticAction::Increase ? 1 : -1);
  return true;
}

// --- the main screen's controls, made anew at every start ------------------------------

void EntryScreen::build(Element& layer) {
  // Gears first, so that they turn behind the dials.
  struct Gear {
    const char* name;
    const char* artwork;
    layout::Spot spot;
    // Names the Machinery field that receives the element, so one loop can fill all three gears.
    ElementRef Machinery::*slot;
  };
  // Collected in a local because the build's parts exist only after rebuild(), which needs the
  // plate, and the plate has to be added after the gears.
  Machinery machinery;
  static constexpr Gear kGears[] = {
      {"maingear_mc", "gear_main", layout::kMainGear, &Machinery::mainGear},
      {"goldgear_mc", "gear_gold", layout::kGoldGear, &Machinery::goldGear},
      {"complexgear_mc", "gear_complex", layout::kComplexGear, &Machinery::complexGear},
  };
  for (const Gear& g : kGears) {
    Element& e = addPlaced(layer, g.name, g.spot);
    e.artwork = g.artwork;
    machinery.*g.slot = &e;
  }
  // A plate that stays under the names when their prompts are hidden.
  Element& plate = addPlaced(layer, "nameplate", layout::kNameField);
  plate.artwork = "name_field";
  // The plate stands for the whole build, as the drum does in DateControls: once it has gone with
  // its layer, built_ is empty and the other methods do nothing.
  Parts& parts = built_.rebuild(plate);
  parts.machinery = machinery;
  for (int p = 0; p < 2; ++p) buildPerson(layer, parts, p);
  for (const layout::Spot& m : kMarks) addPlaced(layer, "dial_mark", m).artwork = "dial_mark";
  parts.nameRule = &addHint(layer, "guianombre", "hint_ring", layout::kNameRing, true);
  buildButtons(layer, parts);

  Element& clicks = layer.add("clicks");
  // The labels must stay "on" and "off": the date controls play the one and stop at the other by
  // name.
  clicks.clip = Clip{{{"off", 1, false}, {"on", 6, true}}, "off"};
  parts.machinery.clicks = &clicks;
  // Comes after the people, the buttons and the clicks, because it copies the references as they
  // are now; an element made later would not reach the reveal or the date controls.
  handOver(parts);

  Stage& st = app_.stage;
  // Bound to no element, so a button goes dark again even when the finger has slid off it before
  // letting go.
  st.bind("person1b", nullptr, Event::TouchEnd, [this](const EventInfo& e) { releaseFirstPerson(e); });
  st.bind("person2b", nullptr, Event::TouchEnd, [this](const EventInfo& e) { releaseSecondPerson(e); });
  st.bind("calculateb", nullptr, Event::TouchEnd, [this](const EventInfo& e) { releaseCalculate(e); });
  // Both people's controls lie on the same spots, so one set has to be hidden from the start.
  showPerson(1, false);
}

// What the reveal works on, from this build alone.
void EntryScreen::handOver(const Parts& parts) {
  controls_.buttons = parts.buttons;
  controls_.machinery = parts.machinery;
  for (std::size_t p = 0; p < 2; ++p) {
    const PersonParts& v = parts.people[p];
    const DateControls& d = dates_[p];
    controls_.people[p] = {v.prompt,
                           d.control(DateControl::Month),
                           d.control(DateControl::Day),
                           d.control(DateControl::Year),
                           d.yearDigits(),
                           v.date};
  }
}

void EntryScreen::buildPerson(Element& layer, Parts& parts, int p) {
  PersonParts& v = parts.people[static_cast<std::size_t>(p)];
  const Language language = app_.state.settings.language;
  const Texts& texts = app_.content().texts(language);
  const std::string sfx = dialSuffix(p);

  Element& prompt = addPlaced(layer, "name_field" + sfx, layout::kNameField);
  prompt.artwork = "name_field";
  prompt.look = languageInfo(language).look;
  v.placeholder = &addText(prompt, "placeholder1", {0, 0, layout::kNameField.w - 80, layout::kNameField.h - 20},
                           textStyle("body-bold", 32, kBrassInk, Align::Center, 4, 20),
                           texts.ui("entry.placeholder"));
  v.promptHint = &addHint(prompt, "guianombre", "hint_arrow", layout::kNameHint);
  v.prompt = &prompt;

  // Added after the prompt and on the same spot, so the name lies over it; the focus handlers and
  // setUpEntryState() fade the prompt in and out underneath.
  Element& input = addPlaced(layer, "name" + personDigit(p), layout::kNameField);
  input.isInput = true;
  input.width -= 80;  // inside the plate's frame
  input.style.font = "display";
  input.style.size = 46;
  input.style.color = kLightInk;
  input.style.letterSpacing = 2;
  input.style.align = Align::Center;
  input.inputFilter = [](std::string_view text) { return capitalLetters(text); };
  v.input = &input;

  // The ink is chosen from the cover skin in force at this build.
  v.date = &addText(layer, "date" + personDigit(p), layout::kDateLine,
                    textStyle("display", 36, inkOnBackdrop(skinOrRed(app_.state.settings.coverskin)), Align::Center, 5));

  dates_[static_cast<std::size_t>(p)].build(layer);
}

void EntryScreen::buildButtons(Element& layer, Parts& parts) {
  const Texts& texts = app_.content().texts(app_.state.settings.language);
  for (int i = 0; i < 3; ++i) {
    const ButtonDef& b = kButtons[i];
    Element& e = addPlaced(layer, b.name, b.spot);
    e.artwork = b.artwork;
    e.look = "off";
    addText(e, "caption", {0, b.captionY, b.captionWidth, b.spot.h / 2},
            textStyle("condensed-bold", b.captionSize, kLightInk, Align::Center, 1.5, 18), texts.ui(b.caption));
    // The index carries meaning elsewhere: 0 and 1 are the people, and 2 is the heart that
    // setCalculateLook() works on.
    parts.buttons[static_cast<std::size_t>(i)] = &e;
  }
  // The person being entered has a lit frame round its button, and a complete person a seal.
  for (int p = 0; p < 2; ++p) {
    Element& b = *parts.buttons[static_cast<std::size_t>(p)];
    parts.entering[p] = &addArtwork(b, "entering", "person_halo", "", layout::kPersonHalo);
    parts.complete[p] = &addArtwork(b, "complete", "person_done", "", layout::kPersonDone);
  }
  // No one is being entered yet, so no button is lit, but a person who is already complete gets
  // the seal at once. This works only because rebuild() has run before; without a build
  // markPeople() returns at once.
  markPeople(-1);
  Stage& st = app_.stage;
  st.bind("person1", parts.buttons[0], Event::TouchBegin, [this](const EventInfo& e) { pressFirstPerson(e); });
  st.bind("person2", parts.buttons[1], Event::TouchBegin, [this](const EventInfo& e) { pressSecondPerson(e); });
  st.bind("calculate", parts.buttons[2], Event::TouchBegin, [this](const EventInfo& e) { pressCalculate(e); });
  // The captions were made in light ink; this gives the heart's caption the dark ink that goes
  // with its unlit look.
  setCalculateLook("off");
}

// Shows or hides everything that belongs to one person: prompt, input, date line, dials and drum.
// The nameplate, gears and buttons are shared and stay.
void EntryScreen::showPerson(int p, bool shown) {
  if (!built_) return;
  const PersonParts& v = built_->people[static_cast<std::size_t>(p)];
  for (Element* e : {v.prompt, v.input, v.date})
    if (e) e->visible = shown;
  dates_[static_cast<std::size_t>(p)].setShown(shown);
}

// Lights the button of the person being entered (none for -1) and seals each complete person.
void EntryScreen::markPeople(int entering) {
  if (!built_) return;
  for (int p = 0; p < 2; ++p) {
    if (Element* e = built_->entering[p]) e->visible = p == entering;
    // Worked out from the entry at each call, so the seal disappears again if, say, a new name has
    // no blank.
    if (Element* e = built_->complete[p]) e->visible = isComplete(app_.state.person[p]);
    const Element* b = built_->buttons[static_cast<std::size_t>(p)];
    if (Element* c = b ? b->child("caption") : nullptr) c->style.color = p == entering ? kGoldInk : kLightInk;
  }
}

// The heart's caption changes ink with the heart: dark on brass, light on red.
void EntryScreen::setCalculateLook(const std::string& look) {
  Element* b = built_ ? built_->buttons[2].get() : nullptr;
  if (!b) return;
  b->look = look;
  if (Element* c = b->child("caption")) c->style.color = (look == "red1" || look == "red2") ? kLightInk : kDarkInk;
}

// --- the entry states ---------------------------------------------------------------------

void EntryScreen::setUpEntryState(int p) {
  if (!built_) return;
  const PersonParts& v = built_->people[static_cast<std::size_t>(p)];
  DateControls& d = dates_[static_cast<std::size_t>(p)];
  const PersonEntry& e = app_.state.person[p];
  const std::string stored = storedName(e);
  if (v.input) v.input->text = stored;
  d.clearPercent();
  // The prompt is hidden by opacity, not by `visible`, which showPerson() uses for switching
  // between people; the two do not disturb each other.
  if (v.prompt) v.prompt->opacity = stored.empty() ? 1 : 0;
  // Without a stored name the date line and the dials are left as they stand.
  if (!stored.empty()) {
    if (v.date) v.date->text = dateLine(e);
    d.showStored();
  }
  showPerson(p, true);
  showPerson(1 - p, false);
  // Runs at every entry into the state, so the handlers get the targets of the current build.
  bindPersonHandlers(p);
  markPeople(p);
}

void EntryScreen::bindPersonHandlers(int p) {
  const PersonParts& v = built_->people[static_cast<std::size_t>(p)];
  // The dials outlive every build, so the screen-wide handlers may hold on to them.
  DateControls& d = dates_[static_cast<std::size_t>(p)];
  Stage& st = app_.stage;
  const std::string sfx = dialSuffix(p);
  struct Start {
    const char* handler;
    DateControl control;
  };
  static constexpr Start kStarts[] = {{"StartRotateMeses", DateControl::Month},
                                      {"StartRotateDias", DateControl::Day},
                                      {"StartRotateAnos", DateControl::Year}};
  for (const Start& s : kStarts) {
    const DateControl c = s.control;
    st.bind(s.handler + sfx, d.target(c), Event::TouchBegin, [&d, c](const EventInfo& e) { d.touchStart(c, e); });
  }
  // Despite its name this one handler serves both dials and the drum. It is bound to no element,
  // and move() acts only on this person's own control in use.
  st.bind("MoveRotateMeses" + sfx, nullptr, Event::TouchMove, [&d](const EventInfo& e) { d.move(e); });
  // Goes through stopRotate() and not straight to the dials, because the entry has to be refreshed
  // after the release.
  st.bind("StopRotateMeses" + sfx, nullptr, Event::TouchEnd, [this, p](const EventInfo&) { stopRotate(p); });
  const std::string input = "name" + personDigit(p);
  st.bind(input + "focusIn", v.input, Event::FocusIn, [this, p](const EventInfo&) { nameFocusIn(p); });
  st.bind(input + "focusOut", v.input, Event::FocusOut, [this, p](const EventInfo&) { nameFocusOut(p); });
}

// --- buttons ---------------------------------------------------------------------------------

void EntryScreen::setButtonLook(int button, const char* look) {
  if (Element* b = built_ ? built_->buttons[static_cast<std::size_t>(button)].get() : nullptr) b->look = look;
}

void EntryScreen::pressFirstPerson(const EventInfo&) {
  setButtonLook(0, "on");
  // At the first person's step already, the flow is left alone. Going back to the first person
  // needs no check, unlike going on to the second.
  if (app_.flow.step() != Step::FirstPerson) app_.flow.goAndHold(Step::FirstPerson);
  app_.playButton();
}

void EntryScreen::pressSecondPerson(const EventInfo&) {
  setButtonLook(1, "on");
  // A failed check has already played its own sound and shown a hint, so the step and the button
  // sound are skipped.
  if (!entryCheck(0)) return;
  if (app_.flow.step() != Step::SecondPerson) app_.flow.goAndHold(Step::SecondPerson);
  app_.playButton();
}

void EntryScreen::pressCalculate(const EventInfo&) {
  setCalculateLook("on");
  app_.pulse("press");
  if (!entryCheck(1)) return;
  // Replaces the "on" set above when both people are complete; releaseCalculate() then takes the
  // heart back to "red1".
  if (app_.state.readyToCalculate) setCalculateLook("red2");
  app_.flow.goAndPlay(Step::Reveal);
  app_.playButton();
}

void EntryScreen::releaseFirstPerson(const EventInfo&) { setButtonLook(0, "off"); }

void EntryScreen::releaseSecondPerson(const EventInfo&) { setButtonLook(1, "off"); }

void EntryScreen::releaseCalculate(const EventInfo&) { setCalculateLook(app_.state.readyToCalculate ? "red1" : "off"); }

// --- checks and rules --------------------------------------------------------------------------

bool EntryScreen::entryCheck(int p) {
  const PersonEntry& e = app_.state.person[p];
  const PersonParts* v = built_ ? &built_->people[static_cast<std::size_t>(p)] : nullptr;
  const DateControls& d = dates_[static_cast<std::size_t>(p)];
  // The hint for the blank carries lettering, so its starting segment depends on the language.
  const char* blankRuleStart = rowFor(kLetteredHintStarts, app_.state.settings.language).segment;
  struct Item {
    bool missing;
    Element* hint;
    const char* from;
    const char* spoken;  // what a screen reader hears for the hint, with the person's digit
  };
  // In this order: the first missing item is the one that is pointed at.
  const Item items[] = {
      {storedName(e).empty(), v ? v->promptHint.get() : nullptr, "on", "a11y.name"},
      {!e.hasBlank, built_ ? built_->nameRule.get() : nullptr, blankRuleStart, "a11y.blank"},
      {!e.dayTouched, d.hint(DateControl::Day), "on", "a11y.day"},
      {!e.monthTouched, d.hint(DateControl::Month), "on", "a11y.month"},
      {!e.yearTouched, d.hint(DateControl::Year), "on", "a11y.year"},
  };
  // A name "ANNA" with no dial touched stops at the second item, as it has no blank, and the dial
  // hints wait for a later press. An empty name stops at the first, though it has no blank either.
  for (const Item& item : items) {
    if (!item.missing) continue;
    // The announcement and the fail sound follow even when there is no hint element to play.
    if (item.hint) app_.stage.play(*item.hint, item.from);
    app_.access.announce(spokenText(app_, item.spoken + personDigit(p)));
    app_.playFail();
    return false;
  }
  return true;
}

// The same five conditions as the items in entryCheck(). A condition added to one belongs in the
// other, or a person could carry the seal and still be refused.
bool EntryScreen::isComplete(const PersonEntry& e) {
  return !storedName(e).empty() && e.dayTouched && e.monthTouched && e.yearTouched && e.hasBlank;
}

void EntryScreen::readinessRule() {
  AppState& s = app_.state;
  // Worked out afresh from both entries, so it can go back to false after having been true.
  s.readyToCalculate = isComplete(s.person[0]) && isComplete(s.person[1]);
  if (inEntryState()) markPeople(app_.flow.step() == Step::SecondPerson ? 1 : 0);
  // Not ready leaves the look alone: the next touch end's calculateb turns it off.
  if (s.readyToCalculate) setCalculateLook("red1");
}

void EntryScreen::blankTest(int p) {
  PersonEntry& e = app_.state.person[p];
  // Reads the entry and not the input, so a new name has to be stored before this runs.
  e.hasBlank = storedName(e).find(' ') != std::string::npos;
}

void EntryScreen::entryRefresh(int p) {
  if (!built_ || !inEntryState()) return;
  const PersonParts& v = built_->people[static_cast<std::size_t>(p)];
  PersonEntry& e = app_.state.person[p];
  // An empty input changes neither the stored name nor the date line: nameFocusIn() empties the
  // input while the old name is still in force.
  if (v.input && !v.input->text.empty()) {
    if (v.date) v.date->text = dateLine(e);
    e.name = v.input->text;
  }
  blankTest(p);
  readinessRule();
}

void EntryScreen::stopRotate(int p) {
  if (!built_ || !inEntryState()) return;
  // Must come before the refresh, which writes the date line from the values that release()
  // stores. Being bound to no element, this runs at any touch end during an entry state, and
  // release() snaps nothing when no dial was in use.
  dates_[static_cast<std::size_t>(p)].release();
  entryRefresh(p);
}

// --- the name inputs -----------------------------------------------------------------------------

void EntryScreen::nameFocusIn(int p) {
  if (!built_) return;
  const PersonParts& v = built_->people[static_cast<std::size_t>(p)];
  if (v.date) v.date->text.clear();
  // Brings back the prompt as a frame for typing, without its placeholder text.
  if (v.prompt) v.prompt->opacity = 1;
  if (v.placeholder) v.placeholder->opacity = 0;
  // The name is always typed anew; the stored one stays until then.
  if (v.input) v.input->text.clear();
}

void EntryScreen::nameFocusOut(int p) {
  if (!built_) return;
  const PersonParts& v = built_->people[static_cast<std::size_t>(p)];
  if (!v.input) return;
  // Left without typing, the field looks as it does for a new person, but the return comes before
  // any write, so a stored name stays in the entry.
  if (v.input->text.empty()) {
    if (v.date) v.date->text.clear();
    if (v.prompt) v.prompt->opacity = 1;
    if (v.placeholder) v.placeholder->opacity = 1;
    return;
  }
  // Name, blank test, readiness: each step reads what the one before has written.
  app_.state.person[p].name = v.input->text;
  blankTest(p);
  readinessRule();
  // The typed name takes the prompt's place, as setUpEntryState() shows it for a stored name.
  if (v.prompt) v.prompt->opacity = 0;
  if (v.placeholder) v.placeholder->opacity = 0;
}

}  // namespace md
