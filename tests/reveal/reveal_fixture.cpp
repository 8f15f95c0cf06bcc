/*
 * Brings the app to the reveal and records what the stage shows on each tick, so that tests can
 * look at the animation frame by frame. The constructor runs the app to its first screen; the
 * entries are then either written directly into state and stage or typed and turned by script.
 * After that, calculate starts the reveal and samples it. The people must be entered before
 * calculate is called, as it enters nothing itself.
 */
#include "tests/reveal/reveal_fixture.h"

#include "content/month_names.h"
#include "entry/dial_tables.h"

namespace md::testing {
namespace {

// Takes the first sector with this value. A value without a sector fails the test but still
// returns 0, so the caller runs on.
double snapOf(std::span<const DialSector> table, int value) {
  for (const DialSector& s : table)
    if (s.value == value) return s.snap;
  ADD_FAILURE() << "no sector for " << value;
  return 0;
}

}  // namespace

double monthSnap(int month) { return snapOf(monthSectors(), month); }
double daySnap(int day) { return snapOf(daySectors(), day); }

RevealApp::RevealApp() {
  // The sink drops the driver's output, as tests here read the app directly.
  driver = std::make_unique<Driver>(DriverOptions{}, [](const nlohmann::ordered_json&) {});
  driver->tick(77);  // launch to the holding "first"
}

void RevealApp::run(const std::string& script) {
  std::string error;
  EXPECT_TRUE(driver->runScript(script, error)) << error;
}

Element& RevealApp::el(const std::string& path) {
  Element* e = app().stage.find(path);
  if (!e) ADD_FAILURE() << "no element " << path;
  // Gives callers a reference even after a miss. It is one shared element, so anything written to
  // it is still there at the next miss.
  static Element missing;
  return e ? *e : missing;
}

void RevealApp::enter(const PersonDate& p1, const PersonDate& p2) {
  const PersonDate* people[2] = {&p1, &p2};
  for (int p = 0; p < 2; ++p) {
    const PersonDate& d = *people[p];
    PersonEntry& e = app().state.person[p];
    e.name = d.name;
    e.month = d.month;
    e.monthText = std::string(monthName(d.month, app().state.settings.language));
    e.day = d.day;
    e.year = d.year;
    e.monthSnap = monthSnap(d.month);
    e.daySnap = daySnap(d.day);
    // The entry keeps the normalized angle beside the plain snap, while the dial on the stage is
    // turned by the plain snap below.
    e.monthAngle = normalizeDegrees(*e.monthSnap);
    e.dayAngle = normalizeDegrees(*e.daySnap);
    e.monthTouched = e.dayTouched = e.yearTouched = true;
    e.hasBlank = std::string(d.name).find(' ') != std::string::npos;
    // The second person's dials and year drum have the same names with a 2 added.
    const std::string sfx = p == 0 ? "" : "2";
    el("meses_mc" + sfx).setRotation(*e.monthSnap);
    el("dias_mc" + sfx).setRotation(*e.daySnap);
    // No drag takes place, so the drum's text is written by hand to agree with the entry.
    el("year_cover" + sfx + ".numbers").text = std::to_string(d.year);
  }
  app().state.readyToCalculate = true;
}

// Stops short of the calculate button, which calculate(true) taps.
void RevealApp::enterThroughTheScreen() {
  // March: -60; day 7: -69.68; 1990: ten steps down. November: +60; day 25: +81.29;
  // 1988: twelve steps down.
  run("tap @name1\ntype ROSA VEGA\nkey enter\n"
      "turn @meses_mc -60\nturn @dias_mc -69.68\ndrag @yeartarget 0 600 10\n"
      "tap @boton2\n"
      "tap @name2\ntype TOMAS LUNA\nkey enter\n"
      "turn @meses_mc2 60\nturn @dias_mc2 81.29\ndrag @year_cover2.yeartarget 0 720 12\n");
}

// An element not on the stage gives a rotation of 0, and the other fields keep the defaults of
// Frame. The month and day dials and the drum are those of the second person.
Frame RevealApp::frame() const {
  App& a = driver->app();
  Stage& st = a.stage;
  auto rot = [&](const char* name) {
    const Element* e = st.find(name);
    return e ? e->rotation() : 0.0;
  };
  Frame f;
  f.label = a.flow.label();
  f.offset = a.flow.offset();
  f.holding = a.flow.holding();
  if (const Element* n = st.find("year_cover2.numbers")) f.drum = n->text;
  f.needle = rot("flecha");
  f.monthDial = rot("meses_mc2");
  f.dayDial = rot("dias_mc2");
  f.goldGear = rot("goldgear_mc");
  f.mainGear = rot("maingear_mc");
  f.complexGear = rot("complexgear_mc");
  if (const Element* s = st.find("score")) {
    f.scoreShown = s->shown();
    f.score = s->text;
  }
  if (const Element* p = st.find("percentsign")) f.percentShown = p->shown();
  for (std::size_t i = 0; i < 4; ++i) {
    const Element* b = st.find("burbuja" + std::to_string(i + 1));
    if (!b) continue;
    f.bubbleShown[i] = b->shown();
    f.bubbleLook[i] = b->look;
    f.bubbleOpacity[i] = b->opacity;
  }
  return f;
}

void RevealApp::calculate(bool byButton) {
  before = frame();
  frames.clear();
  if (byButton)
    run("tap @boton3");
  else
    app().flow.goAndPlay(Step::Reveal);
  // Index 0 is the moment after the start and index k is k ticks later, 137 frames in all. The
  // look of the stage before the start is kept apart in before.
  frames.push_back(frame());
  for (int k = 1; k <= 136; ++k) {
    driver->tick();
    frames.push_back(frame());
  }
}

}  // namespace md::testing
