#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/numerology.h"

namespace md {
namespace {

TEST(EngineLetterCount, IsExactAndCountsMultiByteLetters) {
  struct Case {
    const char* letter;
    const char* text;
    int count;
  };
  const Case cases[] = {
      {"A", "ROSA VEGA", 2},
      {"A", "AAA", 3},
      {"A", "", 0},
      {"a", "ROSA", 0},                         // case matters
      {"E", "JOS\xC3\x89 P\xC3\x89REZ", 1},     // "É" is not "E"
      {"\xC3\x89", "JOS\xC3\x89 P\xC3\x89REZ", 2},
      {"\xC3\x91", "I\xC3\x91IGO PE\xC3\x91" "A", 2},  // "Ñ"
      {"N", "I\xC3\x91IGO", 0},                 // "Ñ" is not "N"
      {"", "ROSA", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(letterCount(c.letter, c.text), c.count) << c.letter << " in " << c.text;
}

TEST(EngineDigitReduction, AddsOnlyTheFirstTwoDigitsTwice) {
  struct Case {
    std::optional<std::int64_t> in;
    std::optional<int> out;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt},
      {0, 0}, {9, 9}, {10, 1}, {19, 1}, {29, 2}, {99, 9},
      {105, 1}, {110, 2}, {187, 9}, {199, 1},  // a third digit is dropped, not added
      {std::numeric_limits<std::int64_t>::max(), 2},
  };
  for (const Case& c : cases) EXPECT_EQ(digitReduction(c.in), c.out) << c.in.value_or(-1);
}

TEST(EngineUpperCase, CapitalisesTheFirstCodePointOnly) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"", ""},
      {"ROSA", "Rosa"},
      {"rOSA", "Rosa"},
      {"\xC3\x81LVARO", "\xC3\x81lvaro"},              // ÁLVARO
      {"\xC3\xB1" "and\xC3\x9A", "\xC3\x91" "and\xC3\xBA"},  // ñandÚ -> Ñandú
      {"\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91", "\xCE\xA3\xCE\xBF\xCF\x86\xCE\xB9\xCE\xB1"},  // Greek
      {"e\xCC\x81TE", "E\xCC\x81te"},                  // the combining mark stays after its letter
      {"1ROSA", "1rosa"},
      {"\xFFROSA", "\xEF\xBF\xBDrosa"},                // a bad byte becomes U+FFFD
      {"ab\xC3", "Ab\xEF\xBF\xBD"},                    // so does a cut-off sequence
  };
  for (const Case& c : cases) EXPECT_EQ(capitalized(c.in), c.out) << c.in;
}

TEST(EngineNameNumbers, FollowTheLetterTable) {
  struct Case {
    const char* name;
    int soul, personal, expression, sexcomp;
  };
  const Case cases[] = {
      {"ROSA VEGA", 4, 3, 7, 8},
      {"TOMAS LUNA", 2, 6, 8, 5},
      {"Rosa Vega", 0, 4, 4, 9},                         // lower case adds nothing
      {"JOS\xC3\x89 P\xC3\x89REZ", 2, 8, 1, 8},          // nor do accented capitals
      {"I\xC3\x91IGO PE\xC3\x91" "A", 3, 6, 9, 4},       // "Ñ": a consonant, but not in the first name
      {"MARIA GUADALUPE HERNANDEZ RODRIGUEZ", 4, 2, 6, 6},  // consonant sum 110 gives 2
      {"O'NEIL-D'ARCY 3RD", 3, 8, 2, 7},  // punctuation and digits add nothing
      {"", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int soul = soulNumberOf(c.name);
    const int personal = personalNumberOf(c.name);
    EXPECT_EQ(soul, c.soul);
    EXPECT_EQ(personal, c.personal);
    EXPECT_EQ(expressionNumberOf(soul, personal), c.expression);
    EXPECT_EQ(sexCompNumberOf(firstNameOf(c.name)), c.sexcomp);
  }
}

TEST(EngineNameCleanUp, RemovesOneLeadingBlankAndFindsTheFirstName) {
  struct Case {
    const char* stored;
    const char* cleaned;
    const char* firstName;
  };
  const Case cases[] = {
      {"ROSA VEGA", "ROSA VEGA", "ROSA"},
      {" ROSA VEGA", "ROSA VEGA", "ROSA"},
      {"  ROSA VEGA", " ROSA VEGA", ""},  // the second blank stays and hides the first name
      {"ROSA", "ROSA", "ROSA"},
      {" ROSA", "ROSA", "ROSA"},
      {"ROSA ", "ROSA ", "ROSA"},
      {"ROSA  VEGA ", "ROSA  VEGA ", "ROSA"},
      {" ", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    std::string name = c.stored;
    removeOneLeadingBlank(name);
    EXPECT_EQ(name, c.cleaned) << '"' << c.stored << '"';
    EXPECT_EQ(firstNameOf(name), c.firstName) << '"' << c.stored << '"';
  }
}

}  // namespace
}  // namespace md
