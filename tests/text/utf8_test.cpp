/*
 * Pins down how UTF-8 is read, repaired, walked backwards and written. Malformed input is never
 * dropped or merged: each offending byte counts as one U+FFFD and reading resumes at the next
 * byte. The tests lean on each other's functions, checking repair against the writer, backing up
 * against forward reading, and the writer against the reader over all scalar values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/utf8.h"

namespace md {
namespace {

constexpr char32_t kBad = kReplacementCharacter;

TEST(Utf8Reading, EachByteThatStartsNoWellFormedSequenceIsOneReplacementCharacter) {
  struct Case {
    // A std::string with its own length, so that the row with a NUL in the middle is not cut off
    // there.
    std::string bytes;
    std::vector<char32_t> codePoints;
    // Given separately because the code points cannot tell: a well-formed U+FFFD and a bad byte
    // both read as kBad.
    bool valid;
  };
  // Take F0 9F 98 followed by "A": the lead lacks its fourth byte, so F0 alone is one replacement,
  // 9F and 98 then start nothing and add one each, and the letter survives.
  const Case cases[] = {
      {"", {}, true},
      {"A", {U'A'}, true},
      {std::string("a\0b", 3), {U'a', 0, U'b'}, true},  // a NUL is text like any other
      {"\xC3\xA9", {U'\u00E9'}, true},
      {"\xE2\x82\xAC", {U'\u20AC'}, true},
      {"\xF0\x9F\x98\x80", {U'\U0001F600'}, true},  // four bytes
      {"\xF4\x8F\xBF\xBF", {U'\U0010FFFF'}, true},  // the last code point
      {"\xEF\xBF\xBD", {kBad}, true},               // U+FFFD itself is no fault
      {"ab\xC3", {U'a', U'b', kBad}, false},        // truncated at the end
      {"\xE2\x82", {kBad, kBad}, false},
      {"\xF0\x9F\x98" "A", {kBad, kBad, kBad, U'A'}, false},  // truncated before a letter
      {"\xC0\xAF", {kBad, kBad}, false},           // overlong "/"
      {"\xC1\xBF", {kBad, kBad}, false},
      {"\xE0\x80\xAF", {kBad, kBad, kBad}, false},
      {"\xF0\x80\x80\xAF", {kBad, kBad, kBad, kBad}, false},
      {"\xED\xA0\x80", {kBad, kBad, kBad}, false},  // a surrogate
      {"\xED\xBF\xBF", {kBad, kBad, kBad}, false},
      {"\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}, false},  // past U+10FFFF
      {"\x80", {kBad}, false},                      // lone continuation bytes
      {"a\xBF" "b", {U'a', kBad, U'b'}, false},
      {"\xFE\xFF", {kBad, kBad}, false},
      {"\xC3\xA9\x80\xC3\xA9", {U'\u00E9', kBad, U'\u00E9'}, false},  // reading goes on after
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(codePointsOf(c.bytes), c.codePoints);
    EXPECT_EQ(isValidUtf8(c.bytes), c.valid);
    // The expected repair is the code points written out again, so "ab" with a stray C3 becomes
    // "ab" followed by EF BF BD. Valid text must come back byte for byte.
    std::string repaired;
    for (char32_t cp : c.codePoints) appendUtf8(repaired, cp);
    EXPECT_EQ(validUtf8(c.bytes), c.valid ? c.bytes : repaired);
    EXPECT_TRUE(isValidUtf8(validUtf8(c.bytes)));
  }
}

TEST(Utf8Reading, ReadsOneCodePointAndSaysHowManyBytesItTook) {
  struct Case {
    std::string bytes;
    CodePointRead read;
  };
  // Only empty input has length 0. A malformed start has length 1, even where more bytes belong to
  // the broken sequence, so a loop over non-empty text keeps moving.
  const Case cases[] = {
      {"", {0, 0, false}},
      {"\xF0\x9F\x98\x80xyz", {U'\U0001F600', 4, true}},
      {"\xC3\xA9\xC3\xA9", {U'\u00E9', 2, true}},
      {"\xE2\x82", {kBad, 1, false}},
      {"\xED\xA0\x80", {kBad, 1, false}},
  };
  for (const Case& c : cases) {
    const CodePointRead read = readCodePoint(c.bytes);
    EXPECT_EQ(read.codePoint, c.read.codePoint) << testing::PrintToString(c.bytes);
    EXPECT_EQ(read.length, c.read.length) << testing::PrintToString(c.bytes);
    EXPECT_EQ(read.wellFormed, c.read.wellFormed) << testing::PrintToString(c.bytes);
  }
}

TEST(Utf8Reading, EveryByteBacksUpToTheStartOfTheCodePointReadingForwardPutsItIn) {
  // In the third text the code points start at 0, 1 and 2. Byte 1 is a continuation after a lead
  // that was cut short, so it must back up to itself and not to 0, while bytes 3 and 4 back up to
  // 2.
  const std::string texts[] = {
      "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z",
      "\xC3\xA9\x80\x80",                      // continuation bytes past a whole character
      "\xE2\x82\xE2\x82\xAC",                 // a truncated lead, then a whole euro
      "\x80\x80\x80\x80\x80\xF0\x9F\x98",  // only continuations, and a truncated end
      "\xED\xA0\x80\xF4\x90\x80\x80",       // a surrogate, past U+10FFFF
  };
  for (const std::string& text : texts) {
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t length = readCodePoint(std::string_view(text).substr(start)).length;
      // Each byte the forward read took, the first included, must lead back to the same start.
      for (std::size_t at = start; at < start + length; ++at)
        EXPECT_EQ(codePointStart(text, at), start) << testing::PrintToString(text) << " byte " << at;
      start += length;
    }
    // The end of the text is a valid position and stays where it is, although no byte stands
    // there.
    EXPECT_EQ(codePointStart(text, text.size()), text.size());
  }
}

TEST(Utf8Writing, WritesEveryScalarValueAsItReadsBackAndAnythingElseAsAReplacement) {
  const std::pair<char32_t, std::string> cases[] = {
      {0, std::string(1, '\0')},
      {U'A', "A"},
      {U'\u00E9', "\xC3\xA9"},
      {U'\u20AC', "\xE2\x82\xAC"},
      {U'\U0001F600', "\xF0\x9F\x98\x80"},
      {0xD800, "\xEF\xBF\xBD"},  // surrogates are no characters
      {0xDFFF, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
      {0xFFFFFFFF, "\xEF\xBF\xBD"},
  };
  // The cast makes a failure print the number instead of a character.
  for (const auto& [cp, bytes] : cases) EXPECT_EQ(utf8Of(cp), bytes) << static_cast<unsigned long>(cp);
  // Every scalar value goes through and reads back whole.
  std::string written;
  // Mismatches are counted and reported once after the loop, since a broken writer could otherwise
  // print over a million failures.
  unsigned long mismatches = 0, first = 0;
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    // Jumps over D800 to DFFF, which are written as U+FFFD and so cannot read back as themselves.
    if (cp == 0xD800) cp = 0xE000;
    // appendUtf8 adds to the end, so without this the reader would keep seeing the first code
    // point written.
    written.clear();
    appendUtf8(written, cp);
    const CodePointRead read = readCodePoint(written);
    // Comparing the length with all that was written also catches surplus bytes after a correct
    // character.
    if (read.codePoint != cp || read.length != written.size() || !read.wellFormed) {
      if (mismatches++ == 0) first = cp;
    }
  }
  EXPECT_EQ(mismatches, 0u) << "first at " << first;
}

}  // namespace
}  // namespace md
