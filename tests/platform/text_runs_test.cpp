// A line cut into runs: which face draws each character, and the order the runs show in,
// with faces that each cover a range of code points.
#include "platform/sdl/text/text_runs.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace md::sdl {
namespace {

// Face 0 has ASCII only, face 1 Arabic and Hebrew, face 2 CJK, face 3 emoji.
bool fakeCovers(std::size_t face, char32_t c) {
  switch (face) {
    case 0: return c < 0x80;
    case 1: return (c >= 0x0590 && c <= 0x06FF);
    case 2: return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF);
    case 3: return c == 0x2764 || (c >= 0x1F600 && c <= 0x1F64F);
    default: return false;
  }
}

// Each run as TEXT/FACE/DIRECTION, left to right as they show.
std::string shown(std::string_view line) {
  std::ostringstream out;
  for (const TextRun& r : visualRuns(line, 4, fakeCovers))
    out << '[' << r.text << '/' << r.face << (r.rightToLeft ? 'R' : 'L') << ']';
  return out.str();
}

TEST(TextRuns, EachRunHasOneFaceAndShowsInReadingOrder) {
  struct Case {
    const char* line;
    const char* runs;
  } cases[] = {
      {"ROSA VEGA", "[ROSA VEGA/0L]"},
      {"\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E", "[\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E/2L]"},  // Chinese
      // Right to left: the second word shows first, on the left; the blank no Arabic face has
      // is a run of its own in the same direction.
      {"\xD9\x81\xD8\xA7\xD8\xB7\xD9\x85\xD8\xA9 \xD8\xAD\xD8\xB3\xD9\x86",
       "[\xD8\xAD\xD8\xB3\xD9\x86/1R][ /0R][\xD9\x81\xD8\xA7\xD8\xB7\xD9\x85\xD8\xA9/1R]"},
      // A Latin line with an Arabic name in it: the Latin first, then the name.
      {"ROSA & \xD9\x81\xD8\xA7\xD8\xB7\xD9\x85\xD8\xA9", "[ROSA & /0L][\xD9\x81\xD8\xA7\xD8\xB7\xD9\x85\xD8\xA9/1R]"},
      // An Arabic line with a Latin name in it: the Latin shows on the left of the Arabic.
      {"\xD9\x81\xD8\xA7\xD8\xB7\xD9\x85\xD8\xA9 & ROSA",
       "[ROSA/0L][ & /0R][\xD9\x81\xD8\xA7\xD8\xB7\xD9\x85\xD8\xA9/1R]"},
      // Hebrew with digits: the number keeps its own order.
      {"\xD7\xA0\xD7\x95\xD7\xA2\xD7\x94 12", "[12/0L][ /0R][\xD7\xA0\xD7\x95\xD7\xA2\xD7\x94/1R]"},
      // Emoji: the heart with its presentation selector is one character the emoji face draws
      // (the selector needs no glyph); the face that drew it draws the emoji after it.
      {"ANA \xE2\x9D\xA4\xEF\xB8\x8F\xF0\x9F\x98\x8D", "[ANA /0L][\xE2\x9D\xA4\xEF\xB8\x8F\xF0\x9F\x98\x8D/3L]"},
      // A character no face has stays with face 0, which draws its box.
      {"A\xF4\x8F\xBF\xBD", "[A\xF4\x8F\xBF\xBD/0L]"},
      // Korean words apart: the blank is drawn by the first face, which has it.
      {"\xEA\xB9\x80 \xEB\xAF\xBC", "[\xEA\xB9\x80/2L][ /0L][\xEB\xAF\xBC/2L]"},
  };
  for (const Case& c : cases) EXPECT_EQ(shown(c.line), c.runs) << c.line;
}

TEST(TextRuns, EachRunCarriesTheScriptItIsShapedWith) {
  struct Case {
    const char* line;
    std::vector<std::string> scripts;
  } cases[] = {
      {"ROSA", {"Latn"}},
      {"\xD9\x81\xD8\xA7\xD8\xB7\xD9\x85\xD8\xA9", {"Arab"}},
      {"\xE0\xA4\xAA\xE0\xA5\x8D\xE0\xA4\xB0\xE0\xA4\xBF\xE0\xA4\xAF\xE0\xA4\xBE", {"Deva"}},
      // Neutrals take the script before them; at the start, the one after them.
      {"12 ROSA", {"Latn"}},
      {"\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89", {"Hira"}},
  };
  // A face that has every character, so runs split only by script and direction.
  const Covers all = [](std::size_t, char32_t) { return true; };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const TextRun& r : visualRuns(c.line, 1, all)) got.emplace_back(r.script.data());
    EXPECT_EQ(got, c.scripts) << c.line;
  }
  EXPECT_TRUE(joinsLetters({'A', 'r', 'a', 'b', 0}));
  EXPECT_FALSE(joinsLetters({'L', 'a', 't', 'n', 0}));
  EXPECT_TRUE(visualRuns("", 1, all).empty());
}

// What no face has is what a browser fetches faces for: each such character once, never one
// a face has, nor one that draws as nothing.
TEST(TextRuns, TheCharactersNoFaceHasAreEachToldOnce) {
  struct Case {
    std::string line;
    std::u32string lacking;
  } cases[] = {
      {"ROSA VEGA", U""},
      {"\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E", U""},                      // CJK: face 2 has it
      {"ANA \xE2\x9D\xA4\xEF\xB8\x8F", U""},                                 // VS16 draws as nothing
      {"A\xF4\x8F\xBF\xBD B\xF4\x8F\xBF\xBD", U"\U0010FFFD"},              // twice in the line, told once
      {"\xC5\x81UKASZ \xE1\xBB\x84", U"\u0141\u1EC4"},                       // in reading order
      {"\xD9\x81\xD8\xA7 \xE0\xA4\xAA", U"\u092A"},                         // Arabic had, Devanagari not
  };
  for (const Case& c : cases) EXPECT_EQ(lackingCharacters(c.line, 4, fakeCovers), c.lacking) << c.line;
  // With fewer faces, what the faces left out lacks.
  EXPECT_EQ(lackingCharacters("A\xE7\x8E\x8B", 2, fakeCovers), U"\u738B");
}

}  // namespace
}  // namespace md::sdl
