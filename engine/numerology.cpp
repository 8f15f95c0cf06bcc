/*
 * Turns names into single digits by adding up letter values and reducing the sum. The letter table
 * drives every sum, its flags choosing which letters take part. Matching is by exact bytes against
 * upper-case letters, so lower-case letters, accented vowels and blanks add nothing.
 */
#include "engine/numerology.h"

#include <array>
#include <utf8proc.h>

#include "text/utf8.h"

namespace md {

namespace {

// Which of the three sums a letter counts towards.
enum Counts : unsigned { kVowel = 1, kConsonant = 2, kFirstName = 4 };

struct Letter {
  std::string_view text;
  int value;
  unsigned counts;
};

constexpr unsigned kNameConsonant = kConsonant | kFirstName;
constexpr unsigned kNameVowel = kVowel | kFirstName;

// Values run 1 to 9 through the alphabet and start again. "Ñ" weighs like "N" in the full
// name but is left out of the first-name count.
constexpr std::array<Letter, 27> kLetters = {{
    {"A", 1, kNameVowel},     {"B", 2, kNameConsonant}, {"C", 3, kNameConsonant},
    {"D", 4, kNameConsonant}, {"E", 5, kNameVowel},     {"F", 6, kNameConsonant},
    {"G", 7, kNameConsonant}, {"H", 8, kNameConsonant}, {"I", 9, kNameVowel},
    {"J", 1, kNameConsonant}, {"K", 2, kNameConsonant}, {"L", 3, kNameConsonant},
    {"M", 4, kNameConsonant}, {"N", 5, kNameConsonant}, {"\xC3\x91", 5, kConsonant},
    {"O", 6, kNameVowel},     {"P", 7, kNameConsonant}, {"Q", 8, kNameConsonant},
    {"R", 9, kNameConsonant}, {"S", 1, kNameConsonant}, {"T", 2, kNameConsonant},
    {"U", 3, kNameVowel},     {"V", 4, kNameConsonant}, {"W", 5, kNameConsonant},
    {"X", 6, kNameConsonant}, {"Y", 7, kNameConsonant}, {"Z", 8, kNameConsonant},
}};

// Counts each table letter in the whole text, so one call scans the text once per letter whose
// flags include `which`.
std::int64_t valueSum(std::string_view text, Counts which) {
  std::int64_t sum = 0;
  for (const Letter& l : kLetters)
    if (l.counts & which) sum += static_cast<std::int64_t>(letterCount(l.text, text)) * l.value;
  return sum;
}

// Digits after the second are ignored: 47 gives 4 + 7 = 11, but 123 gives 1 + 2 = 3.
std::int64_t firstTwoDigitsPass(std::int64_t n) {
  if (n <= 9) return n;
  const std::string digits = std::to_string(n);
  return (digits[0] - '0') + (digits[1] - '0');
}

// A plain number always reduces to a value, so the optional can be dereferenced.
int reduced(std::int64_t n) { return *digitReduction(n); }

}  // namespace

int letterCount(std::string_view letter, std::string_view text) {
  // An empty letter would match without moving the search forward, and the loop below would never
  // end.
  if (letter.empty()) return 0;
  int count = 0;
  for (std::size_t at = text.find(letter); at != std::string_view::npos;
       at = text.find(letter, at + letter.size()))
    ++count;
  return count;
}

std::optional<int> digitReduction(std::optional<std::int64_t> n) {
  if (!n) return std::nullopt;
  // Two passes are enough for one digit: the first gives at most 9 + 9 = 18, and the second turns
  // 18 into 9.
  return static_cast<int>(firstTwoDigitsPass(firstTwoDigitsPass(*n)));
}

// Upper-cases the first code point of the whole text, not of each word, and lower-cases the rest.
std::string capitalized(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool first = true;
  for (const char32_t cp : codePointsOf(text)) {
    const auto c = static_cast<utf8proc_int32_t>(cp);
    appendUtf8(out, static_cast<char32_t>(first ? utf8proc_toupper(c) : utf8proc_tolower(c)));
    first = false;
  }
  return out;
}

void removeOneLeadingBlank(std::string& name) {
  if (!name.empty() && name.front() == ' ') name.erase(0, 1);
}

// With no blank, find gives npos and the whole name is returned; a leading blank gives an empty
// first name. The result is a view into the caller's text.
std::string_view firstNameOf(std::string_view cleanedName) {
  return cleanedName.substr(0, cleanedName.find(' '));
}

// "ROBERTO" has vowels 6 + 5 + 6 = 17, so 8; its consonants 9 + 2 + 9 + 2 = 22 give 4, and the
// expression number is 8 + 4 = 12, so 3.
int soulNumberOf(std::string_view fullName) { return reduced(valueSum(fullName, kVowel)); }

int personalNumberOf(std::string_view fullName) { return reduced(valueSum(fullName, kConsonant)); }

int expressionNumberOf(int soulNumber, int personalNumber) { return reduced(soulNumber + personalNumber); }

int sexCompNumberOf(std::string_view firstName) { return reduced(valueSum(firstName, kFirstName)); }

}  // namespace md
