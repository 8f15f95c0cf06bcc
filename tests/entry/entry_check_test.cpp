/*
 * Checks what happens when a user presses on to the next step with an entry complete or
 * incomplete. The tests type and tap through the app as a user would, then press a button and
 * compare the clips that played and the state the app is in. The "boton2" button tests person 1
 * and "boton3" tests person 2. The items are tested in the order name, day, month, year, and the
 * first one missing decides the hint.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "entry_fixture.h"

namespace md {
namespace {

using testing::EntryApp;

struct CheckCase {
  const char* what;
  const char* language;
  std::string before;  // what the user did on "first"
  const char* hint;    // "" when the check passes
};

// GoogleTest finds this overload by the type's namespace and prints the description in its
// messages instead of the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.what; }

class EntryCheckOnPerson1 : public ::testing::TestWithParam<CheckCase> {};

TEST_P(EntryCheckOnPerson1, PlaysTheFirstMissingItemsHintThenFails) {
  const CheckCase& c = GetParam();
  EntryApp a(c.language);
  a.run(c.before);
  // This is a copy, taken before the press, so the comparisons at the end can show that a failed
  // check left the entry alone.
  const AppState before = a.state();
  // The typing and tapping above may have played clips too; taking them here leaves just those of
  // the press for the exact comparisons below.
  a.takePlays();
  // The finger goes down and isn't lifted, because the check runs on the press and the button's
  // "on" look is tested while it is held.
  a.run("down @boton2\n");
  if (*c.hint == 0) {
    EXPECT_EQ(a.label(), "second");
    EXPECT_EQ(a.takePlays(), std::vector<std::string>{"effectslayer.button:on"});
    return;
  }
  // The list is compared whole, so the order counts and a second hint for another missing item
  // would fail the test.
  EXPECT_EQ(a.takePlays(), (std::vector<std::string>{c.hint, "effectslayer.fail:on"}));
  EXPECT_EQ(a.label(), "first");
  EXPECT_TRUE(a.driver->app().flow.holding());
  EXPECT_EQ(a.el("boton2").look, "on");
  // Nothing of the entry changes.
  const PersonEntry& p = a.person(0);
  EXPECT_EQ(p.name, before.person[0].name);
  EXPECT_EQ(p.hasBlank, before.person[0].hasBlank);
  EXPECT_EQ(a.state().readyToCalculate, before.readyToCalculate);
}

const std::string kName = "tap @name1\ntype ana lopez\nkey enter\n";

// The name passes once it contains a blank, wherever that is: a word with a trailing blank, or
// blanks alone, moves the hint on to the day. A dial counts as set when it has been touched, even
// if its value stays the same. With a one-word name the hint comes from another clip than on a
// fresh entry, and its label depends on the language.
INSTANTIATE_TEST_SUITE_P(
    Items, EntryCheckOnPerson1,
    ::testing::Values(
        CheckCase{"fresh", "en", "", "name_field.guianombre:on"},
        CheckCase{"fresh in Spanish", "es", "", "name_field.guianombre:on"},
        CheckCase{"one word", "en", "tap @name1\ntype ana\nkey enter\n", "mainlayer.guianombre:on"},
        CheckCase{"one word in Spanish", "es", "tap @name1\ntype ana\nkey enter\n", "mainlayer.guianombre:onspan"},
        CheckCase{"one word, dials all set", "en",
                  "tap @name1\ntype ana\nkey enter\ntap @targetdias\ntap @targetmeses\ntap @yeartarget\n",
                  "mainlayer.guianombre:on"},
        CheckCase{"full name, nothing touched", "en", kName, "dias_mc.guiadias:on"},
        CheckCase{"leading blank only", "en", "tap @name1\ntype  ana\nkey enter\n", "dias_mc.guiadias:on"},
        CheckCase{"trailing blank only", "en", "tap @name1\ntype ana \nkey enter\n", "dias_mc.guiadias:on"},
        CheckCase{"only blanks", "en", "tap @name1\ntype    \nkey enter\n", "dias_mc.guiadias:on"},
        CheckCase{"month and year before the day", "en", kName + "tap @targetmeses\ntap @yeartarget\n",
                  "dias_mc.guiadias:on"},
        CheckCase{"day set", "en", kName + "tap @targetdias\ntap @yeartarget\n", "meses_mc.guiameses:on"},
        CheckCase{"day and month set", "en", kName + "tap @targetdias\ntap @targetmeses\n", "year_cover.guiaanos:on"},
        CheckCase{"complete", "en", kName + "tap @targetdias\ntap @targetmeses\ntap @yeartarget\n", ""},
        CheckCase{"complete, the input left empty afterwards", "en",
                  kName + "tap @targetdias\ntap @targetmeses\ntap @yeartarget\ntap @name1\nkey enter\n", ""}),
    [](const auto& info) {
      // Test names may hold only letters and digits, with underscores tolerated, and must differ
      // within the suite. "day set" becomes "day_set", so two descriptions that differ in
      // punctuation alone would clash. The cast is needed because isalnum is undefined for
      // negative char values.
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(EntryCheck, CalculateTestsPersonTwoOnlyEvenFromTheFirstState) {
  EntryApp a;
  a.run(testing::kPerson1Complete);
  a.takePlays();
  // Person 2's prompt is hidden here, so only the failure shows; the hint is still its own.
  a.run("down @boton3\n");
  EXPECT_EQ(a.takePlays(), (std::vector<std::string>{"name_field2.guianombre:on", "effectslayer.fail:on"}));
  EXPECT_EQ(a.label(), "first");
  EXPECT_EQ(a.el("boton3").look, "on");
  a.run("up @boton3\n");
  EXPECT_EQ(a.el("boton3").look, "off");

  // Person 2 complete and person 1 since changed to a single word: calculate still starts.
  a.run("tap @boton2\n" + testing::kPerson2Complete + "tap @boton1\ntap @name1\ntype ana\nkey enter\n");
  // The button's look is chosen by this flag, so the test stops here if the one-word name didn't
  // clear it; otherwise the last expectation would prove nothing.
  ASSERT_FALSE(a.state().readyToCalculate);
  a.takePlays();
  a.run("down @boton3\n");
  EXPECT_EQ(a.label(), "calculo");
  EXPECT_EQ(a.el("boton3").look, "on");  // not "red2": the entries are not ready
}

// Both people use the same day target, so the current state decides whose day a tap sets. Here the
// name and day are person 2's, and the month is the first item missing.
TEST(EntryCheck, PersonTwosItemsPointAtPersonTwosControls) {
  EntryApp a;
  a.run(testing::kPerson1Complete + "tap @boton2\ntap @name2\ntype juan perez\nkey enter\ntap @targetdias\n");
  a.takePlays();
  a.run("down @boton3\n");
  EXPECT_EQ(a.takePlays(), (std::vector<std::string>{"meses_mc2.guiameses:on", "effectslayer.fail:on"}));
  EXPECT_EQ(a.label(), "second");
}

}  // namespace
}  // namespace md
