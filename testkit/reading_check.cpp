// The rules of form of the pair readings.
#include <algorithm>
#include <array>
#include <string>

#include "content/reading_template.h"
#include "content/template_fill.h"
#include "engine/tables.h"
#include "testkit/check_text.h"
#include "testkit/content_check.h"

namespace md {

namespace {

using check::inQuotes;

// What one language demands of its readings, so that the same checks serve both. The min and max
// fields bound a single reading, while meanChars is the target for the average over the file.
// Characters are code points of literal text, without the references.
struct ReadingForm {
  std::string_view file;
  std::string_view opening, join;      // the fixed opening is opening + X + join + Y + " "
  std::array<std::string_view, 4> bands;  // in Band order
  int minRefs, maxRefs;
  int minChars, maxChars, meanChars;
  int minSentences, maxSentences;
  bool possessive;  // whether "'s" may follow a reference
  bool markedAnd;   // "and" is written {y}, chosen as "y" or "e" by the word after it
};

// The place of a phrase in bands is cast to Band and back, so the four must follow the order of
// the enumerators. They are in lower case because the sentence is lowered before the search.
constexpr ReadingForm kEnglish{"en/readings.json",
                               "Between ",
                               " and ",
                               {"very high compatibility", "high compatibility", "moderate compatibility",
                                "a difficult match"},
                               2,
                               17,
                               561,
                               811,
                               670,
                               5,
                               12,
                               true,
                               false};
// The lowering touches ASCII letters only, so the accented letter in the last phrase must appear
// in the text exactly as it does here.
constexpr ReadingForm kSpanish{"es/readings.json",
                               "Entre ",
                               " {y} ",
                               {"compatibilidad muy alta", "compatibilidad alta", "compatibilidad moderada",
                                "compatibilidad difícil"},
                               2,
                               16,
                               605,
                               781,
                               709,
                               5,
                               11,
                               false,
                               true};

// File-wide counts of both languages.
constexpr int kOpenings = 72;
// Only a reading with the fixed opening can count as banded, so 72 openings and 70 bands leave
// exactly two openings that state none.
constexpr int kBandedOpenings = 70;
// Allowed distance of the file's mean from meanChars, either way: for English 670 gives 645 to
// 695.
constexpr int kMeanCharsSlack = 25;
constexpr double kMinMeanSentences = 7, kMaxMeanSentences = 9;
// Applied only to readings of two different signs.
constexpr double kMinMeanRefs = 8.5, kMaxMeanRefs = 11.5;
// Total over the file, tested only for a language that allows possessives.
constexpr int kMinPossessives = 33, kMaxPossessives = 53;

const ReadingForm& formFor(Language lang) { return lang == Language::Spanish ? kSpanish : kEnglish; }

// Does not sort: the caller must pass the signs in the order the key needs.
std::string pairKey(ZodiacSign a, ZodiacSign b) {
  std::string key(signName(a));
  key += '+';
  key += signName(b);
  return key;
}

std::string reference(std::string_view name) {
  std::string out = "{";
  out += name;
  out += '}';
  return out;
}

// For English with "1" and "2" this gives "Between {1} and {2} ". The closing blank is part of the
// opening, so a comma straight after the second reference does not match.
std::string openingWith(const ReadingForm& form, std::string_view x, std::string_view y) {
  std::string out(form.opening);
  out += reference(x);
  out += form.join;
  out += reference(y);
  out += ' ';
  return out;
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Longest match first, so "very high compatibility" never also counts as "high compatibility".
std::vector<Band> bandsIn(const ReadingForm& form, std::string_view sentence) {
  // Sorts indexes and not the phrases, so a match still tells which Band it is.
  std::array<int, 4> order = {0, 1, 2, 3};
  std::sort(order.begin(), order.end(),
            [&](int x, int y) { return form.bands[x].size() > form.bands[y].size(); });
  const std::string text = asciiLower(sentence);
  std::vector<Band> found;
  std::size_t i = 0;
  while (i < text.size()) {
    bool matched = false;
    for (int b : order) {
      if (std::string_view(text).substr(i).starts_with(form.bands[b])) {
        found.push_back(static_cast<Band>(b));
        // Jumping past the whole phrase keeps "high compatibility" from being found again five
        // bytes into "very high compatibility".
        i += form.bands[b].size();
        matched = true;
        break;
      }
    }
    if (!matched) ++i;
  }
  return found;
}

std::string range(int lo, int hi) { return std::to_string(lo) + " to " + std::to_string(hi); }

std::string rounded(double value) {
  // Rounds to one decimal through whole tenths and expects a value that is not negative: 8.46
  // becomes 85 tenths and prints as "8.5". A single digit gets a leading zero below, so 0 prints
  // as "0.0".
  const std::string digits = std::to_string(static_cast<int>(value * 10 + 0.5));
  // Appending keeps GCC 12's false -Wrestrict on an insert quiet in release builds.
  std::string s = digits.size() < 2 ? "0" : "";
  s += digits;
  std::string out = s.substr(0, s.size() - 1);
  out += '.';
  out += s.back();
  return out;
}

// What surrounds each reference: no word may run into it, and only English takes "'s".
void checkNeighbours(const ReadingForm& form, std::string_view text, std::size_t open, std::size_t close,
                     std::string_view name, ReadingFacts& facts, const auto& add) {
  // open and close are the byte offsets of the two braces, so the tests look at the characters
  // just outside the reference.
  if (check::isWordChar(check::codePointBefore(text, open))) add("a word runs into " + reference(name));
  const char32_t next = check::codePointAt(text, close + 1);
  if (next == U'\'' || next == U'\u2019') {
    // The character after the s must not belong to a word: "{Aries}'s sun" passes, "{Aries}'sun"
    // does not. A curly apostrophe is recognised only to be reported. In a language without
    // possessives either apostrophe is reported, whatever follows it.
    const bool straightS = next == U'\'' && text.substr(close + 1).starts_with("'s") &&
                           !check::isWordChar(check::codePointAt(text, close + 3));
    if (!form.possessive)
      add("possessive after " + reference(name));
    else if (!straightS)
      add("the possessive after " + reference(name) + " must be written 's");
    else
      ++facts.possessives;
  } else if (check::isWordChar(next)) {
    add(reference(name) + " runs into the next word");
  }
}

// A bare "y" before a name could not become "e" for an Inés; before a word it must already
// be what Spanish writes there ("e ideas", not "y ideas").
void checkBareAnd(std::string_view literal, bool nameFollows, const auto& add) {
  // Moves on by one byte after each find, so two matches that share a blank, as in " y y ", are
  // both seen.
  for (std::size_t at = 0; (at = literal.find(" y ", at)) != std::string_view::npos; ++at) {
    // Nothing after the match means the literal ends there, and then the next part decides. At the
    // very end of the text neither case applies.
    const std::string_view after = literal.substr(at + 3);
    if (after.empty() && nameFollows)
      add("a bare \" y \" before a name: write \" {y} \" so it becomes \"e\" before an i sound");
    else if (!after.empty() && spanishAnd(after) != "y")
      add("\" y " + std::string(after.substr(0, after.find(' '))) + "\" should be \"e\"");
  }
}

}  // namespace

// Each limit belongs to the higher band: 85 is VeryHigh, 84 is High, 55 is Moderate and 54 is
// Difficult.
Band bandForScore(int score) {
  if (score >= 85) return Band::VeryHigh;
  if (score >= 70) return Band::High;
  if (score >= 55) return Band::Moderate;
  return Band::Difficult;
}

ReadingFacts checkReadingEntry(Language lang, ZodiacSign a, ZodiacSign b, std::string_view text,
                               std::vector<std::string>& problems) {
  // Problems are appended to the caller's list and do not stop the check. The facts come back even
  // for a faulty reading, so it still counts towards the file-wide totals.
  const ReadingForm& form = formFor(lang);
  const std::string where = std::string(form.file) + " " + pairKey(a, b) + ": ";
  const auto add = [&](const std::string& message) { problems.push_back(where + message); };
  const bool equalSigns = a == b;
  ReadingFacts facts;

  if (text.find_first_of("\n\r") != std::string_view::npos) add("line break inside the reading");

  const std::vector<std::size_t> ends = check::sentenceEnds(text);
  facts.sentences = static_cast<int>(ends.size());
  // One past the end of the first sentence. Without any sentence end the whole text is treated as
  // the first sentence, and the count below reports the lack.
  const std::size_t firstEnd = ends.empty() ? text.size() : ends.front() + 1;
  if (facts.sentences < form.minSentences || facts.sentences > form.maxSentences)
    add(std::to_string(facts.sentences) + " sentences, needs " + range(form.minSentences, form.maxSentences));

  bool seenA = false, seenB = false;
  std::vector<std::string_view> personRefs;
  bool personRefsInFirst = true;
  const std::vector<TemplatePart> parts = splitTemplate(text);
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const TemplatePart& part = parts[p];
    // Turns a part back into a byte offset, which works only because the parts are views into this
    // same text and not copies.
    const auto offset = static_cast<std::size_t>(part.text.data() - text.data());
    if (!part.reference) {
      // Counts code points, not bytes, so an accented letter weighs the same as a plain one.
      // Reference names and their braces are left out because another name will stand there.
      facts.literalChars += check::codePoints(part.text);
      // A brace still inside a literal was not read as part of a reference.
      if (part.text.find_first_of("{}") != std::string_view::npos) add("unmatched brace");
      if (form.markedAnd) checkBareAnd(part.text, p + 1 < parts.size() && parts[p + 1].reference, add);
      continue;
    }
    // {y} is a word and not a name, so it is kept out of the reference count and the neighbour
    // checks.
    if (form.markedAnd && part.text == "y") {
      ++facts.literalChars;  // it reads as one letter, "y" or "e"
      continue;
    }
    ++facts.references;
    const std::string_view name = part.text;
    // The part holds the name without its braces, so they lie one byte before it and right after
    // it. In "Between {1} and" the name is at offset 9 and the braces are at 8 and 10.
    checkNeighbours(form, text, offset - 1, offset + name.size(), name, facts, add);
    if (name == "1" || name == "2") {
      if (!equalSigns) add(reference(name) + " in a reading of two different signs");
      // Kept in the order of appearance, for the check that {1} comes before {2}.
      personRefs.push_back(name);
      if (offset >= firstEnd) personRefsInFirst = false;
    } else if (const auto sign = signFromName(name)) {
      if (equalSigns)
        add(reference(name) + " in a reading of two equal signs, which names people only by {1} and {2}");
      else if (*sign != a && *sign != b)
        add(reference(name) + " is not a sign of this pair");
      seenA = seenA || *sign == a;
      seenB = seenB || *sign == b;
    } else {
      add("unknown reference " + reference(name));
    }
  }

  if (equalSigns) {
    // The total is tested along with the order because it also counts sign names and unknown
    // references: "{1}", "{2}" and one stray reference make three and fail. Where the two stand is
    // looked at only once this holds.
    const bool inOrder = personRefs.size() == 2 && personRefs[0] == "1" && personRefs[1] == "2";
    if (facts.references != 2 || !inOrder)
      add("needs exactly two references, {1} then {2}; has " + std::to_string(facts.references));
    else if (!personRefsInFirst)
      add("{1} and {2} must both be in the first sentence");
  } else {
    // Both signs must be named, but either may come first and each may be repeated within the
    // limits.
    if (!seenA) add("never refers to " + reference(signName(a)));
    if (!seenB) add("never refers to " + reference(signName(b)));
    if (facts.references < form.minRefs || facts.references > form.maxRefs)
      add(std::to_string(facts.references) + " references, needs " + range(form.minRefs, form.maxRefs));
  }

  if (facts.literalChars < form.minChars || facts.literalChars > form.maxChars)
    add(std::to_string(facts.literalChars) + " characters of text, needs " + range(form.minChars, form.maxChars));

  const std::string expected = equalSigns ? openingWith(form, "1", "2") : openingWith(form, signName(a), signName(b));
  // Two different signs may open in either order. For equal signs the swapped form is the same
  // text, since {1} has to come first.
  const std::string swapped = equalSigns ? expected : openingWith(form, signName(b), signName(a));
  facts.fixedOpening = text.starts_with(expected) || text.starts_with(swapped);
  // A reading may open in its own way. Only one that starts like the fixed opening, up to the
  // first brace, and then departs from it is reported.
  if (!facts.fixedOpening && text.starts_with(std::string(form.opening) + "{"))
    add("malformed opening, should read " + inQuotes(expected));

  // Only the first sentence is searched, so a band phrase further on has no effect.
  const std::vector<Band> bands = bandsIn(form, text.substr(0, firstEnd));
  if (bands.size() > 1) add("the first sentence states " + std::to_string(bands.size()) + " bands, at most one");
  if (!facts.fixedOpening && !bands.empty()) {
    add("states a band in the first sentence without the fixed opening");
  } else if (facts.fixedOpening && bands.size() == 1) {
    // Set only for a fixed opening with exactly one band; the file-wide count of banded openings
    // rests on this.
    facts.band = bands.front();
    const int score = signCompatibility(a, b);
    const Band due = bandForScore(score);
    // A score of 72 calls for High, so an opening that says "moderate compatibility" is reported
    // with both phrases.
    if (*facts.band != due)
      add("states " + inQuotes(form.bands[static_cast<int>(*facts.band)]) + " but the score " +
          std::to_string(score) + " calls for " + inQuotes(form.bands[static_cast<int>(due)]));
  }
  return facts;
}

// Checks the entries one by one, then the missing keys, then the totals, and last the shapes; the
// problems are listed in that order. Anything but an object ends the check at once, as there are
// no entries to walk.
std::vector<std::string> readingProblems(Language lang, const ContentJson& readings) {
  const ReadingForm& form = formFor(lang);
  const std::string file(form.file);
  std::vector<std::string> problems;
  if (!readings.is_object()) return {file + ": must be one object of pair readings"};

  std::vector<std::string> keys;  // in the order the file must hold them
  // Starting j at i pairs each sign with itself and with the later ones, which makes 78 keys: 12
  // equal pairs and 66 different ones.
  for (int i = 0; i < 12; ++i)
    for (int j = i; j < 12; ++j) keys.push_back(pairKey(kAllSigns[i], kAllSigns[j]));

  int entries = 0, openings = 0, banded = 0, chars = 0, sentences = 0, possessives = 0;
  int differentEntries = 0, differentRefs = 0;
  std::ptrdiff_t lastIndex = -1;
  for (const auto& [key, value] : readings.items()) {
    const auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end()) {
      problems.push_back(file + " " + key + ": not a pair key (\"A+B\" with A first in sign order)");
      continue;
    }
    const std::ptrdiff_t index = it - keys.begin();
    // lastIndex is the highest place reached so far, not the previous one. With places 0, 5, 1, 2,
    // 6 both 1 and 2 are reported as belonging before 5, and 6 is fine. It starts at -1, which no
    // index is below, so keys is not read with it.
    if (index < lastIndex) problems.push_back(file + " " + key + ": out of order, belongs before " + keys[lastIndex]);
    lastIndex = std::max(lastIndex, index);
    if (!value.is_string()) {
      problems.push_back(file + " " + key + ": must be a text");
      continue;
    }
    const std::size_t plus = key.find('+');
    // The key was found among the generated ones, so both halves are names from signName and the
    // results are dereferenced without a test.
    const ZodiacSign a = *signFromName(std::string_view(key).substr(0, plus));
    const ZodiacSign b = *signFromName(std::string_view(key).substr(plus + 1));
    const ReadingFacts facts = checkReadingEntry(lang, a, b, value.get_ref<const std::string&>(), problems);
    // Entries that are not text were skipped above, so they do not drag the means down.
    ++entries;
    openings += facts.fixedOpening;
    banded += facts.band.has_value();
    chars += facts.literalChars;
    sentences += facts.sentences;
    possessives += facts.possessives;
    if (a != b) {
      ++differentEntries;
      differentRefs += facts.references;
    }
  }
  for (const std::string& key : keys)
    if (!readings.contains(key)) problems.push_back(file + " " + key + ": missing");

  const std::string fixed = inQuotes(openingWith(form, "X", "Y"));
  // The count must match exactly, so giving one more reading the fixed opening means taking it
  // from another.
  if (openings != kOpenings)
    problems.push_back(file + ": " + std::to_string(openings) + " readings open with " + fixed + ", needs " +
                       std::to_string(kOpenings));
  if (banded != kBandedOpenings)
    problems.push_back(file + ": " + std::to_string(banded) + " openings state a band, needs " +
                       std::to_string(kBandedOpenings));
  // Guards the divisions when no entry was usable; the missing keys have been reported by then.
  if (entries > 0) {
    const double meanChars = static_cast<double>(chars) / entries;
    if (meanChars < form.meanChars - kMeanCharsSlack || meanChars > form.meanChars + kMeanCharsSlack)
      problems.push_back(file + ": mean text length " + rounded(meanChars) + " characters, needs about " +
                         std::to_string(form.meanChars) + " (" +
                         range(form.meanChars - kMeanCharsSlack, form.meanChars + kMeanCharsSlack) + ")");
    const double meanSentences = static_cast<double>(sentences) / entries;
    if (meanSentences < kMinMeanSentences || meanSentences > kMaxMeanSentences)
      problems.push_back(file + ": mean of " + rounded(meanSentences) + " sentences, needs about 8 (7 to 9)");
  }
  // Readings of equal signs are left out because their two references would pull the mean down: 66
  // readings with 660 references average 10, but with 12 more of two each the mean would be about
  // 8.8.
  if (differentEntries > 0) {
    const double meanRefs = static_cast<double>(differentRefs) / differentEntries;
    if (meanRefs < kMinMeanRefs || meanRefs > kMaxMeanRefs)
      problems.push_back(file + ": mean of " + rounded(meanRefs) +
                         " references in readings of two signs, needs about 10 (8.5 to 11.5)");
  }
  if (form.possessive && (possessives < kMinPossessives || possessives > kMaxPossessives))
    problems.push_back(file + ": " + std::to_string(possessives) + " possessives after references, needs about 43 (" +
                       range(kMinPossessives, kMaxPossessives) + ")");
  // These go last and are added to the list whether or not earlier checks found problems.
  const std::vector<std::string> shapes = readingShapeProblems(lang, readings);
  problems.insert(problems.end(), shapes.begin(), shapes.end());
  return problems;
}

}  // namespace md
