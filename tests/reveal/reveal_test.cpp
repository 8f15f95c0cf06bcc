/*
 * Plays the reveal on a whole app and compares what its controls show with worked values. A test
 * enters two people through RevealApp, lets calculate() play "calculo" through to the step after
 * it, and reads the recorded frames; where only the first step or an interruption matters, it
 * moves the flow itself with goAndPlay and ticks. Steps 0 to 20 move the needle, dials, gears and
 * year drum, step 20 brings up the score and bubbles, and later steps light the bubbles and fade
 * them. Entry must come before the calculation, and leftovers that the reveal should overwrite are
 * planted between the two.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <numbers>

#include "app/layout.h"
#include "entry/dial_tables.h"
#include "reveal/calculation.h"
#include "tests/reveal/reveal_fixture.h"

namespace md {
namespace {

using testing::Frame;
using testing::kRosa;
using testing::kTomas;
using testing::PersonDate;
using testing::RevealApp;

constexpr double kEps = 1e-9;

// The worked example, typed, turned and dragged as a user would.
TEST(Reveal, WorkedExampleFromTheCalculateButtonToTheHeldResults) {
  RevealApp r;
  r.enterThroughTheScreen();
  ASSERT_TRUE(r.app().state.readyToCalculate);
  r.calculate(true);

  // After step k the drum shows the year times (20 - k) / 21, rounded and padded to four digits.
  // For 1988, step 0 gives 1893.33, shown as 1893, step 1 gives 1798.67, shown as 1799, and step
  // 20 gives 0000.
  const char* drum[21] = {"1893", "1799", "1704", "1609", "1515", "1420", "1325", "1231", "1136", "1041", "0947",
                          "0852", "0757", "0663", "0568", "0473", "0379", "0284", "0189", "0095", "0000"};
  for (int k = 0; k < 21; ++k) {
    const Frame& f = r.frames[static_cast<std::size_t>(k)];
    EXPECT_EQ(f.label, "calculo");
    EXPECT_EQ(f.offset, k);
    EXPECT_EQ(f.drum, drum[k]) << "step " << k;
    // The score is 54, so the needle's full turn is 54 * 1.89 = 102.06 degrees, taken in 21 steps
    // of 4.86; step 0 already holds the first of them.
    EXPECT_NEAR(f.needle, 4.86 * (k + 1), kEps) << "step " << k;
  }
  EXPECT_NEAR(r.frames[20].needle, 102.06, kEps);
  EXPECT_EQ(r.frames[20].score, "54");
  EXPECT_TRUE(r.frames[20].scoreShown);
  EXPECT_EQ(r.frames[135].label, "calculo");
  // Step 135 is the last of "calculo" and must still be running; the flow holds only on the step
  // after it.
  EXPECT_FALSE(r.frames[135].holding);
  EXPECT_EQ(r.frames[136].label, "results");
  EXPECT_TRUE(r.frames[136].holding);
  // The sum counts steps entered since the app started, so a step skipped or entered twice on the
  // way changes it. The 136 is "calculo", steps 0 to 135, and the last 1 is "results".
  EXPECT_EQ(r.app().flow.stepsEntered(), 1 + 75 + 1 + 1 + 1 + 136 + 1);
}

// Accepts an optional minus followed by at least four digits and nothing else, so "-0040" and
// "11429" pass while "952" and an empty string fail. The digits are counted without the sign. It
// would also accept "-0000", which the exact values in the cases rule out for the last step.
bool wellFormedDrum(const std::string& t) {
  std::size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
  if (t.size() - i < 4) return false;
  for (; i < t.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
  return true;
}

// Tries the countdown on years that strain the four-digit format: short, zero, negative and
// five-digit ones. For -42, step 0 is -42 * 20 / 21 = -40, shown as "-0040", and the last step
// must drop the sign. For 12000 the drum goes from five digits to four between steps 1 and 3
// without a leading zero.
TEST(Reveal, YearDrumCountsDownToZeroForAnyYear) {
  struct Case {
    Year year;
    int step;
    const char* shown;
  };
  const Case cases[] = {
      {2000, 0, "1905"},  {2000, 1, "1810"},   {2000, 9, "1048"},   {2000, 10, "0952"}, {2000, 19, "0095"},
      {2000, 20, "0000"},
      // 999.95... after the tenth step: four digits, never 01000.
      {1909, 8, "1091"},  {1909, 9, "1000"},   {1909, 10, "0909"},
      {999, 0, "0951"},   {999, 20, "0000"},
      {0, 0, "0000"},     {0, 20, "0000"},
      {-42, 0, "-0040"},  {-42, 19, "-0002"},  {-42, 20, "0000"},
      {12000, 0, "11429"}, {12000, 1, "10857"}, {12000, 3, "9714"},  {12000, 20, "0000"},
  };
  Year last = 1;  // no case uses it
  std::unique_ptr<RevealApp> r;
  for (const Case& c : cases) {
    // One run records the frames of all its steps, so the app is rebuilt only when the year
    // changes. Keep the cases of one year together, or the same run is repeated.
    if (c.year != last) {
      r = std::make_unique<RevealApp>();
      r->enter(kRosa, {"TOMAS LUNA", 11, 25, c.year});
      r->calculate();
      last = c.year;
      for (const Frame& f : r->frames) EXPECT_TRUE(wellFormedDrum(f.drum)) << c.year << ": " << f.drum;
      // After the reveal the drum keeps showing zero.
      EXPECT_EQ(r->frames[135].drum, "0000");
    }
    EXPECT_EQ(r->frames[static_cast<std::size_t>(c.step)].drum, c.shown) << c.year << " step " << c.step;
  }
}

// Each of the 21 steps turns the needle 0.09 degrees per point, which makes 1.89 per point in
// total. A score of 30 therefore ends at 56.7 degrees, 54 at 102.06 and 96 at 181.44, the one case
// here that passes the half turn.
TEST(Reveal, NeedleTurnsOnePointEightyNineDegreesPerScorePoint) {
  struct Case {
    PersonDate p1, p2;
    int score;
  };
  const Case cases[] = {
      {{"rosa vega", 7, 1, 999}, {"tomas luna", 2, 1, 1988}, 30},
      {kRosa, kTomas, 54},
      {{"ROSA VEGA", 7, 31, 1990}, {"JUAN LUNA", 10, 1, 1988}, 96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    RevealApp r;
    r.enter(c.p1, c.p2);
    r.calculate();
    EXPECT_EQ(r.app().state.result.needlePercent, c.score);
    EXPECT_NEAR(r.frames[0].needle, 0.09 * c.score, kEps);
    // 96 turns the needle past 180: the display holds 181.44 as -178.56.
    EXPECT_NEAR(r.frames[20].needle, normalizeDegrees(1.89 * c.score), kEps);
    // The tolerance is zero because nothing may touch the needle between step 20 and the end, not
    // even a turn that cancels out.
    EXPECT_NEAR(r.frames[135].needle, r.frames[20].needle, 0);
    EXPECT_EQ(r.frames[20].score, std::to_string(c.score));
  }
}

// Each dial winds back through the earlier months or days to the January and day-1 marks:
// (360 - snap) in 21 equal steps, a full turn from 0.
TEST(Reveal, DialsEndAtZeroFromEverySnappedAngle) {
  // Each entry of the day table gets an app of its own, and the months go round with the index:
  // index 0 is January, 11 December and 12 January again.
  const auto days = daySectors();
  for (std::size_t i = 0; i < days.size(); ++i) {
    const int month = static_cast<int>(i % 12) + 1;
    const int day = days[i].value;
    SCOPED_TRACE(std::to_string(month) + "/" + std::to_string(day));
    RevealApp r;
    r.enter(kRosa, {"TOMAS LUNA", month, day, 1988});
    // Person 1's angles are read before the calculation so that the end of the test can demand the
    // very same values: only person 2's dials may wind back.
    const double person1Month = r.el("meses_mc").rotation(), person1Day = r.el("dias_mc").rotation();
    r.calculate();
    const double ms = testing::monthSnap(month), ds = days[i].snap;
    // The tables may hold snaps beyond 180, while an element holds its rotation between -180 and
    // 180, so expected angles are normalised before they are compared. A snap of 210 would be read
    // back as -150.
    EXPECT_NEAR(r.before.monthDial, normalizeDegrees(ms), kEps);
    for (int k : {0, 10, 19}) {
      // With a snap of 90, for example, the dial has 270 degrees left and turns 12.857 a step:
      // 102.857 after step 0, and 360, held as 0, after step 20.
      EXPECT_NEAR(r.frames[k].monthDial, normalizeDegrees(ms + (k + 1) * (360 - ms) / 21), 1e-6) << "step " << k;
      EXPECT_NEAR(r.frames[k].dayDial, normalizeDegrees(ds + (k + 1) * (360 - ds) / 21), 1e-6) << "step " << k;
    }
    EXPECT_NEAR(r.frames[20].monthDial, 0, kEps);
    EXPECT_NEAR(r.frames[20].dayDial, 0, kEps);
    EXPECT_NEAR(r.frames[135].monthDial, 0, kEps);
    EXPECT_EQ(r.el("meses_mc").rotation(), person1Month);
    EXPECT_EQ(r.el("dias_mc").rotation(), person1Day);
  }
}

// The gears are not reset before the reveal; they turn 15, -8 and 5 degrees a step from any
// starting angle. Over 21 steps that is 315, -168 and 105, so from 40, -100 and 170 they end at
// 355, -268 and 275, held as -5, 92 and -85.
TEST(Reveal, GearsTurnByFixedStepsFromWhereTheyStand) {
  RevealApp r;
  r.enter(kRosa, kTomas);
  r.el("goldgear_mc").setRotation(40);
  r.el("maingear_mc").setRotation(-100);
  r.el("complexgear_mc").setRotation(170);
  r.calculate();
  EXPECT_NEAR(r.frames[0].goldGear, 55, kEps);
  EXPECT_NEAR(r.frames[0].mainGear, -108, kEps);
  EXPECT_NEAR(r.frames[0].complexGear, 175, kEps);
  EXPECT_NEAR(r.frames[20].goldGear, normalizeDegrees(40 + 315), kEps);
  EXPECT_NEAR(r.frames[20].mainGear, normalizeDegrees(-100 - 168), kEps);
  EXPECT_NEAR(r.frames[20].complexGear, normalizeDegrees(170 + 105), kEps);
  // Exact equality, because the gear must stand still once the 21 turning steps are over.
  EXPECT_EQ(r.frames[135].goldGear, r.frames[20].goldGear);
}

TEST(Reveal, ScoreAndBubblesAppearLightUpAndFadeOnSchedule) {
  RevealApp r;
  r.enter(kRosa, kTomas);
  // What an earlier calculation could have left: it must never show.
  Element& score = r.el("score");
  score.text = "77";
  score.visible = true;
  r.el("percentsign").visible = true;
  for (int i = 1; i <= 4; ++i) {
    Element& b = r.el("burbuja" + std::to_string(i));
    b.visible = true;
    b.look = "on";
    b.opacity = 0.2;
  }
  r.calculate();

  struct Case {
    int step;
    bool shown;  // score, percent sign and bubbles alike
    int lit;     // bubbles "on", from the first
    double opacity;
  };
  // The steps are picked on both sides of each change. Score, percent sign and bubbles appear at
  // 20, then one more bubble lights every 20 steps at 35, 55, 75 and 95. The fade starts at 110
  // with 0.96 and takes 0.08 a step, so step 116 holds 0.48 and step 122 reaches 0, where it must
  // stay.
  const Case cases[] = {
      {0, false, 0, 1},    {19, false, 0, 1},   {20, true, 0, 1},    {34, true, 0, 1},    {35, true, 1, 1},
      {54, true, 1, 1},    {55, true, 2, 1},    {74, true, 2, 1},    {75, true, 3, 1},    {94, true, 3, 1},
      {95, true, 4, 1},    {109, true, 4, 1},   {110, true, 4, 0.96}, {111, true, 4, 0.88}, {116, true, 4, 0.48},
      {121, true, 4, 0.08}, {122, true, 4, 0},  {135, true, 4, 0},
  };
  for (const Case& c : cases) {
    const Frame& f = r.frames[static_cast<std::size_t>(c.step)];
    SCOPED_TRACE("step " + std::to_string(c.step));
    EXPECT_EQ(f.scoreShown, c.shown);
    EXPECT_EQ(f.percentShown, c.shown);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(f.bubbleShown[i], c.shown) << "burbuja" << i + 1;
      EXPECT_EQ(f.bubbleLook[i], static_cast<int>(i) < c.lit ? "on" : "off") << "burbuja" << i + 1;
      EXPECT_NEAR(f.bubbleOpacity[i], c.opacity, 1e-12) << "burbuja" << i + 1;
    }
  }
  // The cases sample only steps 0 and 19 of the hidden stretch; this covers each step in it, so a
  // stale "77" flashing for a single frame would be caught.
  for (int k = 0; k < 20; ++k) EXPECT_FALSE(r.frames[static_cast<std::size_t>(k)].scoreShown) << k;
  // The bubbles fade with the doors' overlay.
  EXPECT_NEAR(r.el("dummyomni").opacity, 0, 1e-12);
  EXPECT_NEAR(r.el("gate1").x, layout::kGate1Open, kEps);
}

// Entering the reveal runs its step 0 at once, so goAndPlay without a tick is enough, and what is
// read afterwards is the state after exactly one step.
TEST(Reveal, FirstStepPreparesTheScreenAndRunsTheCalculation) {
  RevealApp r;
  r.enter({" ANA MARIA LOPEZ", 3, 7, 1990}, kTomas);
  // Calculating from person 1's screen: person 2's date is hidden there.
  ASSERT_EQ(r.app().flow.label(), "first");
  ASSERT_FALSE(r.el("meses_mc2").shown());
  // The gates, letter spacing and needle get values that differ from the expected ones, so that
  // the checks below pass only if step 0 sets them itself.
  r.el("gate1").x = layout::kGate1Closed;
  r.el("gate2").x = layout::kGate2Closed;
  r.el("year_cover2.numbers").style.letterSpacing = 5;
  r.el("flecha").setRotation(33);
  r.app().flow.goAndPlay(Step::Reveal);

  for (const char* b : {"boton1", "boton2", "boton3"}) EXPECT_FALSE(r.el(b).shown()) << b;
  EXPECT_EQ(r.el("gate1").x, layout::kGate1Away);
  EXPECT_EQ(r.el("gate2").x, layout::kGate2Away);
  EXPECT_EQ(r.el("name_field").opacity, 0);
  EXPECT_EQ(r.el("name_field2").opacity, 0);
  for (const char* name : {"meses_mc2", "dias_mc2", "year_cover2"}) EXPECT_TRUE(r.el(name).shown()) << name;
  for (const char* name : {"meses_mc", "dias_mc", "year_cover"}) EXPECT_FALSE(r.el(name).shown()) << name;

  const AppState& s = r.app().state;
  EXPECT_EQ(s.person[0].name, "ANA MARIA LOPEZ");
  // The leading space is dropped before the name is split, and the split falls on the first space
  // left: the first name takes one line and the rest stays together on the second.
  EXPECT_EQ(r.el("namelines1").text, "ANA\nMARIA LOPEZ");
  EXPECT_EQ(r.el("namelines2").text, "TOMAS\nLUNA");
  EXPECT_EQ(r.el("date1").text, "MARCH 7, 1990");
  EXPECT_EQ(r.el("date2").text, "NOVEMBER 25, 1988");
  EXPECT_EQ(r.el("date1").style.letterSpacing, 3);
  EXPECT_EQ(r.el("date2").style.letterSpacing, 3);
  EXPECT_EQ(r.el("year_cover2.numbers").style.letterSpacing, 28);

  // Calculating again on a copy must change nothing, which shows that step 0 ran the whole
  // calculation on the entries as it left them, the trimmed name included.
  AppState expected = s;
  calculate(expected);
  EXPECT_EQ(stateJson(s), stateJson(expected));
  ASSERT_TRUE(s.result.needlePercent);
  // The needle started from rest: one step of the new score.
  EXPECT_NEAR(r.el("flecha").rotation(), *s.result.needlePercent * 0.09, kEps);
}

// Cuts the results out of the state: the run of keys from "soulnumber1" to "porcientoflecha", both
// included. It relies on the order in which stateJson writes them, which ordered_json keeps; a
// result written outside that run would not be compared.
nlohmann::ordered_json resultFields(const AppState& s) {
  nlohmann::ordered_json all = stateJson(s), out;
  bool in = false;
  for (auto it = all.begin(); it != all.end(); ++it) {
    in = in || it.key() == "soulnumber1";
    if (in) out[it.key()] = it.value();
    if (it.key() == "porcientoflecha") break;
  }
  return out;
}

TEST(Reveal, SecondCalculationAfterARestartStartsAtRestAndOverwritesEveryResult) {
  RevealApp r;
  r.enterThroughTheScreen();
  r.calculate(true);
  const nlohmann::ordered_json first = resultFields(r.app().state);
  // Closing the results leads back to "first" after 14 ticks in the same app, so the second
  // calculation really meets whatever the first one left.
  r.app().flow.goAndPlay(Step::ResultsClosing);
  r.driver->tick(14);
  ASSERT_EQ(r.app().flow.label(), "first");

  r.enter({"JUAN LUNA", 10, 1, 1988}, {"ROSA VEGA", 7, 31, 1990});
  EXPECT_EQ(r.el("flecha").rotation(), 0);
  // The expected results are worked out on a copy before the reveal runs, so they can't borrow
  // anything from it.
  AppState expected = r.app().state;
  calculate(expected);
  r.calculate();
  const nlohmann::ordered_json second = resultFields(r.app().state);
  EXPECT_EQ(second, resultFields(expected));
  // The two pairs differ in every field but two percentages (90 both times), so a field
  // the second calculation skipped would show the first one's value.
  for (auto it = first.begin(); it != first.end(); ++it)
    if (it.key() != "lifepathcomp" && it.key() != "attractioncomp") {
      EXPECT_NE(it.value(), second[it.key()]) << it.key();
    }
  EXPECT_NEAR(r.frames[0].needle, 0.09 * 96, kEps);
  EXPECT_NEAR(r.frames[20].needle, normalizeDegrees(1.89 * 96), kEps);
  EXPECT_EQ(r.frames[20].score, "96");
  for (int k = 0; k < 20; ++k) EXPECT_FALSE(r.frames[static_cast<std::size_t>(k)].scoreShown);
}

// Step 0 puts the needle back to 0 before its first turn. Without that, entering the reveal a
// second time would leave it at 102.06 + 4.86 = 106.92.
TEST(Reveal, NeedleReturnsToRestWhenTheRevealIsEnteredAgain) {
  RevealApp r;
  r.enter(kRosa, kTomas);
  r.calculate();
  ASSERT_NEAR(r.el("flecha").rotation(), 102.06, kEps);
  r.app().flow.goAndPlay(Step::Reveal);
  EXPECT_NEAR(r.el("flecha").rotation(), 4.86, kEps);
}

// The artwork's pivot (380, 380) lies on the needle's hub, and each printed number stands
// where the needle points for that score.
TEST(Reveal, ScaleNumbersStandWhereTheNeedlePointsForTheirScore) {
  // Nothing is entered or calculated here: the test checks the layout alone, on a freshly started
  // app.
  RevealApp r;
  const Element& needle = r.el("flecha");
  double nx, ny;
  needle.stagePosition(nx, ny);
  const Element::Box face = r.el("gauge").stageBounds();
  EXPECT_NEAR(face.left + 380, nx, kEps);
  EXPECT_NEAR(face.top + 380, ny, kEps);
  // The same hub measured in the needle's own picture, 296 from its left edge and 24 from its top.
  // Changing either picture's size or pivot breaks one of these pairs.
  const Element::Box box = needle.stageBounds();
  EXPECT_NEAR(box.left + 296, nx, kEps);
  EXPECT_NEAR(box.top + 24, ny, kEps);
  for (int n = 0; n <= 100; n += 10) {
    const Element& label = r.el("gauge.scale" + std::to_string(n));
    EXPECT_EQ(label.text, std::to_string(n));
    double lx, ly;
    label.stagePosition(lx, ly);
    // The needle is drawn pointing left; turned clockwise by 1.89 n degrees.
    const double a = 1.89 * n * std::numbers::pi / 180;
    // Stage y grows downward, hence the minus on the sine: a clockwise turn from the left goes up
    // first. Score 0 stands straight left of the hub, 50 at 94.5 degrees almost straight above it,
    // and 100 at 189 degrees to the right and a little below.
    EXPECT_NEAR(lx - nx, -layout::kGaugeNumberRadius * std::cos(a), 1e-6) << n;
    EXPECT_NEAR(ly - ny, -layout::kGaugeNumberRadius * std::sin(a), 1e-6) << n;
  }
}

TEST(Reveal, TouchesOnTheMainScreenDoNothingWhileTheRevealRuns) {
  RevealApp r;
  r.enter(kRosa, kTomas);
  r.app().flow.goAndPlay(Step::Reveal);
  r.driver->tick(4);
  const double monthDial = r.el("meses_mc2").rotation();
  // The script tries a button, a name field, a dial drag and the year in turn. It lets no step
  // pass, so the offset must still be 4 afterwards and any turn of the dial could only come from
  // the drag.
  r.run("tap @menubut\ntap @name2\ndown @meses_mc2\nmove 120 1300\nmove 80 1100\nup 80 1100\ntap @yeartarget");
  EXPECT_EQ(r.app().flow.label(), "calculo");
  EXPECT_EQ(r.app().flow.offset(), 4);
  EXPECT_EQ(r.app().stage.focusedInput(), nullptr);
  // A dial that was never touched may have no value at all, which counts here as none in use.
  EXPECT_EQ(r.app().state.person[1].activeDial.value_or(DialInUse::None), DialInUse::None);
  EXPECT_EQ(r.el("meses_mc2").rotation(), monthDial);
  // From step 4, 131 ticks reach step 135 and one more enters "results", so the touches neither
  // delayed nor shortened the reveal.
  r.driver->tick(132);
  EXPECT_EQ(r.app().flow.label(), "results");
}

}  // namespace
}  // namespace md
