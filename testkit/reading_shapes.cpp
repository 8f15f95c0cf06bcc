// The shapes a reading's middle and closing take. A shape that most readings share makes them
// read as one template, so no shape may appear in more than a third of a language's readings.
#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "testkit/check_text.h"
#include "testkit/content_check.h"
#include "text/utf8.h"

namespace md {

namespace {

// Limits which sentences a shape is looked for in: strictly between first and last, the last one,
// or the text as a whole.
enum class Place { Middle, Closing, Anywhere };

enum class Test {
  Leads,        // the sentence, past a connective and a determiner, begins with one of `words`
  Exchange,     // two clauses headed by the two different names, trading something
  DativePair,   // "a {X} le ..." and "a {Y} le ..." in one reading
};

// `words` is read by the Leads test alone, so the other shapes leave it empty. A word with a
// trailing space matches only as a complete word, while one without also matches longer forms:
// "risk" finds "risks", but "if " doesn't find "iffy".
struct Shape {
  std::string_view name;
  Place place;
  Test test;
  std::vector<std::string_view> words;  // word beginnings, lower case
};

struct LanguageShapes {
  std::vector<std::string_view> connectives;  // may open a sentence before its shape
  std::vector<std::string_view> determiners;
  std::vector<Shape> shapes;
};

// Any language but Spanish gets the English table. Both tables are static, so the reference handed
// out stays valid. Their entries have to be lower case, because leadsWith compares them with
// lowered text.
const LanguageShapes& shapesFor(Language lang) {
  static const LanguageShapes english{
      {"still, ", "yet ", "but ", "and ", "so ", "then ", "however, ", "in the end, "},
      {"the ", "their ", "its ", "a ", "one ", "where "},
      {{"a trouble sentence in the middle", Place::Middle, Test::Leads,
        {"trouble", "friction", "clash", "danger", "risk", "problem", "difficult", "catch", "snag", "challenge",
         "hazard", "tension", "conflict", "battle", "weak spot"}},
       {"a closing on a condition", Place::Closing, Test::Leads,
        {"if ", "when ", "once ", "with ", "given ", "as long as ", "so long as ", "provided ", "whenever ",
         "only if ", "handled ", "should "}},
       {"a closing that trades gifts", Place::Closing, Test::Exchange, {}}}};
  static const LanguageShapes spanish{
      {"pero ", "sin embargo, ", "aun así, ", "y ", "eso sí, ", "ahora bien, ", "al final, "},
      {"el ", "la ", "los ", "las ", "lo ", "su ", "sus ", "un ", "una "},
      {{"a trouble sentence in the middle", Place::Middle, Test::Leads,
        {"problema", "roce", "fricción", "choque", "peligro", "dificultad", "conflicto", "riesgo", "tensión",
         "reto", "punto débil", "difícil"}},
       {"a closing on a condition", Place::Closing, Test::Leads,
        {"si ", "cuando ", "en cuanto ", "con ", "siempre que ", "mientras ", "a poco que ", "basta que ",
         "solo si "}},
       {"a closing that trades gifts", Place::Closing, Test::Exchange, {}},
       {"\"a {X} le ..., y a {Y} le ...\"", Place::Anywhere, Test::DativePair, {}}}};
  return lang == Language::Spanish ? spanish : english;
}

// Lower case for ASCII and the accented capitals a sentence may open with.
std::string lower(std::string_view text) {
  std::string out;
  for (const char32_t c : codePointsOf(text)) {
    char32_t l = c;
    if (c >= U'A' && c <= U'Z') l = c - U'A' + U'a';
    else if (c >= U'\u00C0' && c <= U'\u00DE' && c != U'\u00D7') l = c + 0x20;
    out += utf8Of(l);
  }
  return out;
}

// Drops at most one prefix, the first in list order that fits, and returns the text unchanged when
// none does.
std::string_view skipAny(std::string_view text, const std::vector<std::string_view>& prefixes) {
  for (std::string_view p : prefixes)
    if (text.starts_with(p)) return text.substr(p.size());
  return text;
}

// Tries the sentence without its connective, then also without a determiner. "But the risk is
// real." becomes "the risk is real." and then "risk is real.", which begins with "risk". Keeping
// the first candidate lets a listed word itself begin with a determiner.
bool leadsWith(const LanguageShapes& language, const Shape& shape, std::string_view sentence) {
  // Has to be a named local: the views below point into it.
  const std::string low = lower(sentence);
  std::string_view rest = skipAny(low, language.connectives);
  for (std::string_view candidate : {rest, skipAny(rest, language.determiners)})
    for (std::string_view word : shape.words)
      if (candidate.starts_with(word)) return true;
  return false;
}

// The names that open a clause: at the start, or after a comma, semicolon or colon and an
// optional "and"/"while"/"y"/"mientras".
bool tradesBetweenTwo(std::string_view sentence) {
  // A set, so one name heading several clauses counts once.
  std::set<std::string_view> heads;
  const auto headAt = [&](std::size_t at) {
    std::string_view rest = sentence.substr(at);
    // The longer "mientras que " has to come before "mientras ", which would otherwise match first
    // and leave "que " in front of the name.
    for (std::string_view joiner : {"and ", "while ", "y ", "mientras que ", "mientras "})
      if (rest.starts_with(joiner)) {
        rest.remove_prefix(joiner.size());
        break;
      }
    // Only a name standing right at the head of the clause counts; one further in is ignored.
    if (!rest.starts_with("{")) return;
    const std::size_t close = rest.find('}');
    if (close != std::string_view::npos) heads.insert(rest.substr(1, close - 1));
  };
  headAt(0);
  // Stopping one short of the end keeps sentence[i + 1] in range, and i + 2 is then at most the
  // size, which substr accepts. In "{A} brings calm, and {B} brings fire." the start gives A and
  // the comma gives B, so the result is true.
  for (std::size_t i = 0; i + 1 < sentence.size(); ++i)
    if ((sentence[i] == ',' || sentence[i] == ';' || sentence[i] == ':') && sentence[i + 1] == ' ') headAt(i + 2);
  return heads.size() >= 2;
}

// Both names as the person something happens to: "a {X} le", also "A {X}, a su vez, le".
bool datives(std::string_view text) {
  std::set<std::string_view> names;
  for (std::size_t at = 0; (at = text.find("{", at)) != std::string_view::npos; ++at) {
    const std::size_t close = text.find('}', at);
    if (close == std::string_view::npos) break;
    // The character before "a " must not belong to a word; otherwise the end of "para {X}" would
    // pass for the preposition.
    const bool before = at >= 2 && (text.substr(at - 2, 2) == "a " || text.substr(at - 2, 2) == "A ") &&
                        (at == 2 || !check::isWordChar(check::codePointBefore(text, at - 2)));
    std::string_view after = text.substr(close + 1);
    if (after.starts_with(", ")) {
      // Skips a short aside between commas. After the name, ", a su vez, le" has its second comma
      // at 10, so 11 bytes go and " le" remains with the leading space the test below expects. An
      // aside over 30 bytes, or one containing another name, is left in place.
      const std::size_t comma = after.find(',', 2);
      if (comma != std::string_view::npos && comma <= 32 && after.substr(2, comma - 2).find('{') == std::string_view::npos)
        after.remove_prefix(comma + 1);
    }
    if (before && (after.starts_with(" le ") || after.starts_with(" les ")))
      names.insert(text.substr(at + 1, close - at - 1));
  }
  return names.size() >= 2;
}

bool sentenceHas(const LanguageShapes& language, const Shape& shape, std::string_view sentence) {
  switch (shape.test) {
    case Test::Leads: return leadsWith(language, shape, sentence);
    case Test::Exchange: return tradesBetweenTwo(sentence);
    case Test::DativePair: return datives(sentence);
  }
  return false;
}

// Each end is taken as the index of a sentence's last byte, with one separator after it. For "Hi.
// Yo." with ends 2 and 6, the pieces are [0, 3) and [4, 7).
std::vector<std::string_view> sentencesOf(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (const std::size_t end : check::sentenceEnds(text)) {
    out.push_back(text.substr(start, end + 1 - start));
    // Clamped because substr throws when its start lies beyond the text.
    start = std::min(text.size(), end + 2);
  }
  // Text after the last end still counts as a sentence, and so as the closing.
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

}  // namespace

// Returns one share per shape, in table order, so index s below serves both lists. Content that
// isn't an object gives zero counts, which readingShapeProblems doesn't report.
std::vector<ShapeShare> readingShapeShares(Language lang, const ContentJson& readings) {
  const LanguageShapes& language = shapesFor(lang);
  std::vector<ShapeShare> shares;
  for (const Shape& shape : language.shapes) shares.push_back({std::string(shape.name), 0, 0});
  if (!readings.is_object()) return shares;
  for (const auto& [key, value] : readings.items()) {
    if (!value.is_string()) continue;
    const std::string& text = value.get_ref<const std::string&>();
    // A shape found anywhere is looked for in the whole text, across its sentences.
    const std::vector<std::string_view> whole{text};
    const std::vector<std::string_view> split = sentencesOf(text);
    for (std::size_t s = 0; s < language.shapes.size(); ++s) {
      const Shape& shape = language.shapes[s];
      const std::vector<std::string_view>& sentences = shape.place == Place::Anywhere ? whole : split;
      // Counted for every shape, even when the reading has no sentence in the right place, so a
      // share is always out of all the text readings.
      ++shares[s].readings;
      bool has = false;
      for (std::size_t i = 0; i < sentences.size() && !has; ++i) {
        const bool last = i + 1 == sentences.size();
        // A text of one sentence has only a closing, and one of two sentences has no middle.
        const bool middle = i > 0 && !last;
        const bool placed = shape.place == Place::Anywhere || (shape.place == Place::Middle && middle) ||
                            (shape.place == Place::Closing && last);
        has = placed && sentenceHas(language, shape, sentences[i]);
      }
      // Adds 0 or 1: however often a shape occurs in a reading, it counts once.
      shares[s].count += has;
    }
  }
  return shares;
}

// Multiplying instead of dividing keeps the limit exact. With 10 readings, 3 pass (9 > 10 is
// false) and 4 are reported (12 > 10), with 3 given as the most allowed.
std::vector<std::string> readingShapeProblems(Language lang, const ContentJson& readings) {
  const std::string file = lang == Language::Spanish ? "es/readings.json" : "en/readings.json";
  std::vector<std::string> problems;
  for (const ShapeShare& share : readingShapeShares(lang, readings))
    if (share.count * 3 > share.readings)
      problems.push_back(file + ": " + std::to_string(share.count) + " of " + std::to_string(share.readings) +
                         " readings have " + share.shape + ", at most a third (" +
                         std::to_string(share.readings / 3) + ")");
  return problems;
}

}  // namespace md
