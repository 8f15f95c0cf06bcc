// Which person is being entered, and who is complete, shows on the two person buttons in
// every language, while their own looks keep following the presses.
#include <gtest/gtest.h>

#include "tests/entry/entry_fixture.h"

namespace md::testing {
namespace {

struct Marks {
  bool entering1, entering2, complete1, complete2;
  bool operator==(const Marks&) const = default;
};

Marks marksOf(EntryApp& a) {
  return {a.el("boton1.entering").visible, a.el("boton2.entering").visible, a.el("boton1.complete").visible,
          a.el("boton2.complete").visible};
}

TEST(PersonMarks, FollowTheEntryStateAndEachPersonsCompleteness) {
  for (const char* lang : {"en", "es"}) {
    SCOPED_TRACE(lang);
    EntryApp a(lang);
    EXPECT_EQ(marksOf(a), (Marks{true, false, false, false})) << "a fresh start enters person 1";
    a.run(kPerson1Complete);
    EXPECT_EQ(marksOf(a), (Marks{true, false, true, false}));
    a.run("tap @boton2\n");
    ASSERT_EQ(a.label(), "second");
    EXPECT_EQ(marksOf(a), (Marks{false, true, true, false})) << "person 1 stays visibly complete";
    EXPECT_EQ(a.el("boton2").look, "off") << "the button's own look still follows the touch end";
    a.run(kPerson2Complete);
    EXPECT_EQ(marksOf(a), (Marks{false, true, true, true}));
    a.run("tap @boton1\n");
    EXPECT_EQ(marksOf(a), (Marks{true, false, true, true}));
    // A name without its blank is no longer complete.
    a.run("tap @name1\ntype ana\nkey enter\n");
    EXPECT_EQ(marksOf(a), (Marks{true, false, false, true}));
  }
}

TEST(PersonMarks, TheCurrentPersonsCaptionIsLit) {
  EntryApp a;
  const std::uint32_t first = a.el("boton1.caption").style.color, second = a.el("boton2.caption").style.color;
  EXPECT_NE(first, second);
  a.run(kPerson1Complete + "tap @boton2\n");
  EXPECT_EQ(a.el("boton2.caption").style.color, first);
  EXPECT_EQ(a.el("boton1.caption").style.color, second);
}

}  // namespace
}  // namespace md::testing
