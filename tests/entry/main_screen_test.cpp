/*
 * Checks the main screen through its element tree: where the dial labels land, which language's
 * artwork and words are used, whose controls are visible and what a restart resets. The tests
 * either set elements directly, as with the dial rotation, or send script lines through EntryApp
 * and then read looks, texts and person data. Language is given when the app is created, so each
 * language needs its own app.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "entry/dial_tables.h"
#include "entry_fixture.h"

namespace md {
namespace {

using testing::EntryApp;

// Turned to a row's snap angle, the dial brings that row's label under the mark.
TEST(MainScreen, EachDialLabelComesUnderTheMarkAtItsSnapAngle) {
  // Pairs a dial element with the prefix of its label children and the function that returns its
  // sector table; the prefix and a row's value make the child's name, such as mes and 8 for mes8.
  struct Dial {
    const char* name;
    const char* prefix;
    std::span<const DialSector> (*table)();
  };
  const Dial dials[] = {{"meses_mc", "mes", &monthSectors}, {"dias_mc", "dia", &daySectors}};
  EntryApp a;
  for (const Dial& d : dials) {
    Element& disc = a.el(d.name);
    double cx, cy;
    // The disc's centre is read once, before any turning, because rotation leaves it in place.
    disc.stagePosition(cx, cy);
    for (const DialSector& s : d.table()) {
      disc.setRotation(s.snap);
      Element* label = disc.child(d.prefix + std::to_string(s.value));
      // Stops here on a missing label, since the lines below dereference it.
      ASSERT_NE(label, nullptr) << d.name << " " << s.value;
      double lx, ly;
      label->stagePosition(lx, ly);
      EXPECT_NEAR(lx, cx, 1e-6) << d.name << " " << s.value;
      // Stage y grows downwards, so a smaller y is higher up; more than 100 above the centre rules
      // out a label that is merely aligned with it or sits at the bottom.
      EXPECT_LT(ly, cy - 100) << d.name << " " << s.value;
      EXPECT_NEAR(label->stageRotation(), 0, 1e-6);  // upright under the mark
    }
    // Back to zero, because the order checks after the loop compare labels on unturned dials.
    disc.setRotation(0);
  }
  // The first labels: clockwise from the top, January then February; day 1 then day 2.
  double x1, y1, x2, y2;
  a.el("meses_mc.mes2").stagePosition(x2, y2);
  a.el("meses_mc.mes1").stagePosition(x1, y1);
  // Near the top of the dial clockwise means to the right, so the second label must have the
  // larger x.
  EXPECT_GT(x2, x1);
  a.el("dias_mc.dia2").stagePosition(x2, y2);
  a.el("dias_mc.dia1").stagePosition(x1, y1);
  EXPECT_GT(x2, x1);
}

TEST(MainScreen, LanguageArtworkAndLabelsFollowTheFlagAtCreation) {
  struct Case {
    const char* language;
    const char* look;
    const char* january;
    const char* august;
  };
  const Case cases[] = {{"en", "english", "JAN", "AUG"}, {"es", "spanish", "ENE", "AGO"}};
  for (const Case& c : cases) {
    EntryApp a(c.language);
    for (const char* name : {"meses_mc", "dias_mc", "year_cover", "name_field", "meses_mc2", "name_field2"})
      EXPECT_EQ(a.el(name).look, c.look) << name;
    EXPECT_EQ(a.el("meses_mc.mes1").text, c.january);
    EXPECT_EQ(a.el("meses_mc.mes8").text, c.august);
    EXPECT_EQ(a.el("dias_mc.dia31").text, "31");
    // A language change shows only on the next main screen.
    a.state().settings.language = languageOfFlag(!spanishFlag(a.state().settings.language));
    // The existing element keeps the look it was created with, although the setting has just
    // changed to the other language.
    EXPECT_EQ(a.el("meses_mc").look, c.look);
  }
}

TEST(MainScreen, EachStateShowsOnlyItsPersonsControls) {
  const char* person1[] = {"name1", "name_field", "date1", "meses_mc", "dias_mc", "year_cover"};
  const char* person2[] = {"name2", "name_field2", "date2", "meses_mc2", "dias_mc2", "year_cover2"};
  const char* shared[] = {"boton1", "boton2", "boton3", "maingear_mc", "goldgear_mc", "complexgear_mc"};
  EntryApp a;
  // Person 1 has to be complete first: with an incomplete entry a tap on boton2 leaves the screen
  // at "first", as the end of the next test shows.
  a.run(testing::kPerson1Complete);
  // Coming back to "first" at the end checks that person 2's controls are hidden again and person
  // 1's return.
  for (const char* state : {"first", "second", "first"}) {
    a.run(std::string("tap @") + (std::string(state) == "first" ? "boton1" : "boton2") + "\n");
    ASSERT_EQ(a.label(), state);
    const bool one = std::string(state) == "first";
    for (const char* n : person1) EXPECT_EQ(a.el(n).shown(), one) << state << " " << n;
    for (const char* n : person2) EXPECT_EQ(a.el(n).shown(), !one) << state << " " << n;
    for (const char* n : shared) EXPECT_TRUE(a.el(n).shown()) << state << " " << n;
  }
}

TEST(MainScreen, StartMakesAnEmptyScreenAgain) {
  EntryApp a;
  a.run(testing::kPerson1Complete + "turn @meses_mc -100\ntap @boton2\n");
  a.driver->app().flow.goAndPlay(Step::Start);
  // One tick takes the flow from Start to the holding "first".
  a.driver->tick();
  ASSERT_EQ(a.label(), "first");
  EXPECT_EQ(a.el("name1").text, "");
  EXPECT_EQ(a.el("date1").text, "");
  EXPECT_EQ(a.el("name_field").opacity, 1);
  EXPECT_EQ(a.el("name_field.placeholder1").opacity, 1);
  EXPECT_EQ(a.el("meses_mc").rotation(), 0);
  EXPECT_EQ(a.el("year_cover.numbers").text, "2000");
  EXPECT_EQ(a.el("date1").style.letterSpacing, 5);
  for (const char* b : {"boton1", "boton2", "boton3"}) EXPECT_EQ(a.el(b).look, "off") << b;
  // The handlers follow the new controls.
  a.run("turn @meses_mc 100\ntap @boton2\n");
  // From rotation 0 a turn of 100 goes back three sectors of 30 degrees, from January to October.
  // Had the earlier -100 survived the restart, the two turns would cancel out and leave January.
  EXPECT_EQ(a.person(0).month, 10);
  // The restart emptied person 1's name, so the entry is incomplete and boton2 does not move on.
  EXPECT_EQ(a.label(), "first");
}

}  // namespace
}  // namespace md
