/*
 * Builds the text the monkey types, one small generator per kind, with monkeyText choosing among
 * them. The helpers keep no state and draw from the caller's generator, so each call moves it on.
 * Results are byte strings and may hold null bytes or broken UTF-8, so callers must go by the
 * string's length.
 */
#include "testkit/monkey_text.h"

#include <string_view>

#include "text/utf8.h"

namespace md {
namespace {

using namespace std::string_view_literals;

constexpr const char* kSyllables[] = {"RO", "SA", "VE", "GA", "TO", "MAS", "LU", "NA", "AN", "NE",
                                      "LI", "ZA", "BE", "TH", "MA", "RIA", "JO", "SE", "KIM", "O"};

// Joins one to three syllables, repeats allowed, which gives between 1 and 9 letters.
std::string word(MonkeyRng& rng) {
  std::string w;
  for (long n = rng.between(1, 3); n > 0; --n) w += kSyllables[rng.below(std::size(kSyllables))];
  return w;
}

// Picks with equal odds per entry, so listing a piece twice doubles its share, as the plain blank
// does for Blanks. The pieces carry their length, which lets a null byte be one of them.
std::string repeatPick(MonkeyRng& rng, std::initializer_list<std::string_view> pieces, long lo, long hi) {
  std::string out;
  for (long n = rng.between(lo, hi); n > 0; --n) out += pieces.begin()[rng.below(pieces.size())];
  return out;
}

std::string letters(MonkeyRng& rng) {
  std::string out;
  for (long n = rng.between(1, 12); n > 0; --n) {
    char base = rng.chance(0.5) ? 'a' : 'A';
    out += static_cast<char>(base + rng.below(26));
  }
  return out;
}

std::string combining(MonkeyRng& rng) {
  std::string out = rng.chance(0.2) ? "" : std::string(1, static_cast<char>('A' + rng.below(26)));
  // Covers U+0300 to U+036F. About one text in five has no base letter, so its first mark has
  // nothing to sit on.
  for (long n = rng.between(1, 24); n > 0; --n) out += utf8Of(U'\u0300' + static_cast<char32_t>(rng.below(0x70)));
  return out;
}

std::string anyCodePoint(MonkeyRng& rng) {
  // Ranges that break naive text code: right-to-left scripts, wide characters, the private
  // use area, non-characters, characters that change length under case mapping.
  static constexpr char32_t kRanges[][2] = {
      {0x20, 0x7E},     {0xA0, 0x24F},    {0x370, 0x3FF},     {0x590, 0x6FF},   {0x900, 0x97F},
      {0x1E00, 0x1FFF}, {0x2000, 0x206F}, {0x3000, 0x30FF},   {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3},
      {0xE000, 0xF8FF}, {0xFDD0, 0xFDEF}, {0xFFF0, 0xFFFF},   {0xFB00, 0xFB06}, {0x10000, 0x1FFFF},
      {0xE0000, 0xE01EF}, {0x100000, 0x10FFFF}, {0xDF, 0xDF}, {0x130, 0x131},
  };
  std::string out;
  for (long n = rng.between(1, 16); n > 0; --n) {
    // The range is drawn first, then the character, so the single U+00DF comes up as often as the
    // whole of 0x4E00 to 0x9FFF. The + 1 makes the upper end reachable.
    const auto& r = kRanges[rng.below(std::size(kRanges))];
    out += utf8Of(r[0] + static_cast<char32_t>(rng.below(r[1] - r[0] + 1)));
  }
  return out;
}

std::string badBytes(MonkeyRng& rng) {
  static constexpr const char* kBroken[] = {
      "\x80",         "\xBF",         "\xC0\x80",     "\xC1\xBF",  "\xE0\x80\x80", "\xED\xA0\x80",
      "\xED\xBF\xBF", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFE", "\xFF", "\xC3",
      "\xE2\x82",     "\xF0\x9F\x98", "\xF8\x88\x80\x80\x80",
  };
  std::string out;
  for (long n = rng.between(1, 8); n > 0; --n) {
    // The random byte may be plain ASCII, so a short result can turn out to be valid UTF-8.
    if (rng.chance(0.5)) out += kBroken[rng.below(std::size(kBroken))];
    else out += static_cast<char>(rng.below(256));
    // A letter after a cut-off sequence such as C3 stands where a continuation byte was due.
    if (rng.chance(0.3)) out += static_cast<char>('A' + rng.below(26));
  }
  return out;
}

std::string hugePaste(MonkeyRng& rng) {
  std::string out;
  out.reserve(kHugePasteLength + 8);
  while (out.size() < kHugePasteLength) out += rng.chance(0.15) ? " " : std::string(1, static_cast<char>('A' + rng.below(26)));
  return out;
}

}  // namespace

// No syllable holds a blank and no word is empty, so the name has exactly one blank, with letters
// on both sides.
std::string monkeyName(MonkeyRng& rng) { return word(rng) + " " + word(rng); }

std::string monkeyText(MonkeyRng& rng, TextKind kind) {
  switch (kind) {
    case TextKind::Name: return monkeyName(rng);
    case TextKind::Letters: return letters(rng);
    case TextKind::Blanks:
      return repeatPick(rng, {" ", " ", "\t", "\xC2\xA0", "\xE3\x80\x80", "\xE2\x80\x8B"}, 1, 6);
    case TextKind::Combining: return combining(rng);
    case TextKind::Emoji:
      return repeatPick(rng,
                        {"\xF0\x9F\x98\x80", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",
                         "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",
                         "\xF0\x9F\x87\xAA\xF0\x9F\x87\xB8", "1\xEF\xB8\x8F\xE2\x83\xA3", "\xE2\x9D\xA4\xEF\xB8\x8F"},
                        1, 5);
    case TextKind::AnyCodePoint: return anyCodePoint(rng);
    case TextKind::BadBytes: return badBytes(rng);
    case TextKind::Controls:
      return repeatPick(rng, {"\n", "\r\n", "\r", "\0"sv, "\x01", "\x1B", "\x7F",
                              "\xE2\x80\xA8", "\xC2\x85", "A"},
                        1, 6);
    case TextKind::HugePaste: return hugePaste(rng);
  }
  return {};
}

}  // namespace md
