/*
 * Follows a name from the keyboard to the stored person: capitalLetters is checked alone, then the
 * input through scripted taps, typing and touch ends. The input's text and the stored name are
 * separate values. Focusing empties the input but not the stored name, and text reaches the store
 * on leaving the input or at a touch end. The date line is rewritten at touch ends and when a
 * person's state is set up.
 */
#include <gtest/gtest.h>

#include "entry/name_input.h"
#include "entry_fixture.h"

namespace md {
namespace {

using testing::EntryApp;
using testing::kPerson1Complete;
using testing::kTapNowhere;

TEST(CapitalLetters, MapsEveryLetterThroughUnicode) {
  // The literals are split after some escapes because a following "a" or "A" is itself a hex digit
  // and would be read as part of the escape.
  const std::pair<const char*, const char*> cases[] = {
      {"ana lopez", "ANA LOPEZ"},
      {"\xC3\xa1ngel pe\xC3\xb1" "a", "\xC3\x81NGEL PE\xC3\x91" "A"},  // á -> Á, ñ -> Ñ
      {"\xCF\x83\xCE\xbf\xCF\x86\xCE\xaf\xCE\xb1", "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x8A\xCE\x91"},  // Greek
      {"O'neil-smith 2nd", "O'NEIL-SMITH 2ND"},
      {"  ", "  "},
      {"", ""},
  };
  for (auto [typed, shown] : cases) EXPECT_EQ(capitalLetters(typed), shown) << typed;
}

TEST(NameInput, CapitalisesAsTypedAndStoresExactlyWhatItHolds) {
  EntryApp a;
  a.run("tap @name1\ntype  jos\xC3\xa9  \ntype mar\xC3\xad" "a \nkey enter\n");
  // The first space after the type command separates it from its text and the second is typed,
  // hence the leading blank. Inner double and trailing blanks are kept too; nothing is trimmed.
  EXPECT_EQ(a.el("name1").text, " JOS\xC3\x89  MAR\xC3\x8D" "A ");
  EXPECT_EQ(a.person(0).name, " JOS\xC3\x89  MAR\xC3\x8D" "A ");
  EXPECT_TRUE(a.person(0).hasBlank);
}

TEST(NameInput, FocusInClearsTheInputAndDateButKeepsTheStoredName) {
  EntryApp a;
  a.run(kPerson1Complete);
  ASSERT_EQ(a.el("date1").text, "JANUARY 1, 2000");
  a.run("tap @name1\n");
  EXPECT_EQ(a.el("name1").text, "");
  EXPECT_EQ(a.el("date1").text, "");
  EXPECT_EQ(a.el("name_field").opacity, 1);
  EXPECT_EQ(a.el("name_field.placeholder1").opacity, 0);
  EXPECT_EQ(a.person(0).name, "ANA LOPEZ");
}

TEST(NameInput, LeavingItEmptyKeepsTheEarlierNameForTheCheckAndTheNextVisit) {
  EntryApp a;
  a.run(kPerson1Complete);
  const bool ready = a.state().readyToCalculate;
  // Enter leaves the input while it is empty, and the tap elsewhere adds a touch end, so both ways
  // of storing a name meet an empty input.
  a.run("tap @name1\nkey enter\n" + kTapNowhere);
  EXPECT_EQ(a.person(0).name, "ANA LOPEZ");
  EXPECT_TRUE(a.person(0).hasBlank);
  EXPECT_EQ(a.state().readyToCalculate, ready);
  EXPECT_EQ(a.el("name_field").opacity, 1);
  EXPECT_EQ(a.el("name_field.placeholder1").opacity, 1);
  EXPECT_EQ(a.el("date1").text, "");  // the refresh writes it only while the input holds text
  a.run("tap @boton2\n");
  // Moving on proves that person 1 still counts as complete with the stored name, although the
  // input shows nothing.
  EXPECT_EQ(a.label(), "second");
  a.run("tap @boton1\n");
  // Setting up the state again copies the stored name back into the input, which hides the prompt
  // and brings the date back.
  EXPECT_EQ(a.el("name1").text, "ANA LOPEZ");
  EXPECT_EQ(a.el("name_field").opacity, 0);
  EXPECT_EQ(a.el("date1").text, "JANUARY 1, 2000");
}

TEST(NameInput, LeavingItWithTextStoresTheNameAndHidesThePrompt) {
  EntryApp a;
  a.run("tap @name1\ntype rosa\nkey enter\n");
  EXPECT_EQ(a.person(0).name, "ROSA");
  // One word holds no blank, so this name is stored but would not make the person complete.
  EXPECT_FALSE(a.person(0).hasBlank);
  EXPECT_EQ(a.el("name_field").opacity, 0);
  EXPECT_EQ(a.el("name_field.placeholder1").opacity, 0);
  EXPECT_EQ(a.el("date1").text, "");  // written by the next touch end, not by leaving the input
  a.run(kTapNowhere);
  EXPECT_EQ(a.el("date1").text, "JANUARY 1, 2000");
}

TEST(NameInput, ATouchEndWhileTypingStoresTheTypedTextAndWritesTheDate) {
  EntryApp a;
  a.run("tap @name1\ntype ana\n");
  // A release with the input still focused, as when a second finger lifts off a dial.
  a.run("up 40 1520\n");
  EXPECT_TRUE(a.el("name1").focused);
  EXPECT_EQ(a.person(0).name, "ANA");
  EXPECT_EQ(a.el("date1").text, "JANUARY 1, 2000");
  a.run("type  ruiz\nturn @meses_mc -30\n");
  // The second space after the type command is typed, giving "ANA RUIZ". The dial's release stores
  // it, and the 30 degree turn moves one sector from January to February.
  EXPECT_EQ(a.person(0).name, "ANA RUIZ");
  EXPECT_TRUE(a.person(0).hasBlank);
  EXPECT_EQ(a.el("date1").text, "FEBRUARY 1, 2000");
}

}  // namespace
}  // namespace md
