// The rules of form of the per-sign tables: trait lists, likes lists and sign facts.
#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>

#include "content/sign_vocabulary.h"
#include "testkit/check_text.h"
#include "testkit/content_check.h"
#include "text/utf8.h"

namespace md {

namespace {

using check::inQuotes;

// Exact figures where the lists have them; -1 (or all zero) where the form leaves it free.
struct ListForm {
  std::string_view key;
  std::size_t entries;
  int longest;                 // the longest line of this kind of list, in characters
  int maxWords;
  std::array<int, 4> byWords;  // entries of one to four words over the twelve signs
};

struct ListFileForm {
  std::string_view file;
  std::array<ListForm, 2> lists;
  bool spanish;      // accented capitals and the "(A)" feminine mark
  bool likes;        // likes entries may hold more signs, and "(A)" may be followed by "S"
  int singleWords;   // one-word entries over both lists
  int feminine;      // entries ending in "(A)" over both lists
};

constexpr std::array<int, 4> kFree{};
// Twelve signs with 8 pros and 8 cons make 192 entries. With 189 of one word and at most two words
// each, three entries of two words remain.
constexpr ListFileForm kEnglishTraits{
    "en/traits.json", {{{"pros", 8, 15, 2, kFree}, {"cons", 8, 17, 2, kFree}}}, false, false, 189, -1};
constexpr ListFileForm kSpanishTraits{
    "es/traits.json", {{{"pros", 8, 17, 3, kFree}, {"cons", 8, 16, 3, kFree}}}, true, false, 179, 114};
// Each row of word counts adds up to twelve signs of 12 entries: 43 + 58 + 40 + 3 = 144 and 50 +
// 68 + 25 + 1 = 144. A change to the number of entries needs new rows too.
constexpr ListFileForm kEnglishLikes{
    "en/likes.json",
    {{{"likes", 12, 20, 4, {43, 58, 40, 3}}, {"dislikes", 12, 20, 4, {50, 68, 25, 1}}}},
    false, true, -1, -1};
constexpr ListFileForm kSpanishLikes{
    "es/likes.json", {{{"likes", 12, 22, 4, kFree}, {"dislikes", 12, 22, 4, kFree}}}, true, true, -1, -1};

// Spanish likes go without a leading article, so one list never mixes "LA MÚSICA" with "BUENOS LIBROS".
constexpr std::array<std::string_view, 7> kSpanishArticles = {"EL", "LA", "LOS", "LAS", "LO", "UN", "UNA"};

using SignVisitor = std::function<void(ZodiacSign, const ContentJson&, const std::string& where)>;

// The twelve signs as keys, in sign order, each an object with exactly `fields`.
void forEachSign(std::string_view file, const ContentJson& table, std::initializer_list<std::string_view> fields,
                 std::vector<std::string>& problems, const SignVisitor& visit) {
  const std::string name(file);
  if (!table.is_object()) {
    problems.push_back(name + ": must be one object keyed by sign");
    return;
  }
  // The highest sign index met so far. With keys at 0, 2, 1, 3 only the 1 is reported, because the
  // maximum stays at 2 and 3 then passes.
  int last = -1;
  for (const auto& [key, value] : table.items()) {
    const auto sign = signFromName(key);
    if (!sign) {
      problems.push_back(name + " " + key + ": not a sign");
      continue;
    }
    const int index = static_cast<int>(*sign);
    if (index < last) problems.push_back(name + " " + key + ": out of sign order");
    last = std::max(last, index);
  }
  // This pass walks the fixed list of signs, not the table, so it notices absent signs and visits
  // in sign order even when the table's keys are out of order.
  for (ZodiacSign sign : kAllSigns) {
    const std::string where = name + " " + std::string(signName(sign));
    const auto it = table.find(std::string(signName(sign)));
    if (it == table.end()) {
      problems.push_back(where + ": missing");
      continue;
    }
    if (!it->is_object()) {
      problems.push_back(where + ": must be an object");
      continue;
    }
    for (const auto& [key, value] : it->items())
      if (std::find(fields.begin(), fields.end(), key) == fields.end())
        problems.push_back(where + ": unexpected field " + inQuotes(key));
    for (std::string_view field : fields)
      if (!it->contains(std::string(field))) problems.push_back(where + ": missing field " + inQuotes(field));
    // Reached even when fields are missing or unexpected, so a visitor has to look a field up
    // before using it. A sign that is absent or not an object is never visited.
    visit(sign, *it, where);
  }
}

// Counts blanks and adds one, so the result is at least 1 even for an empty entry; the tally by
// word count relies on that for its index. A doubled blank counts as an extra word.
int wordCount(std::string_view entry) {
  return static_cast<int>(std::count(entry.begin(), entry.end(), ' ')) + 1;
}

// Asked only about characters that are not letters. Blanks and hyphens pass in all four files, "&"
// and the apostrophe only in the English likes.
bool allowedMark(const ListFileForm& form, char32_t c) {
  if (c == U' ' || c == U'-') return true;
  return !form.spanish && form.likes && (c == U'&' || c == U'\'');
}

// A feminine mark follows the masculine word directly ("SEGURO(A)") and closes it, or, in a
// likes entry, comes before a plural "S" ("AMIGO(A)S").
bool goodFeminineMark(const ListFileForm& form, const std::vector<char32_t>& c, std::size_t open) {
  // `open` is the index of the "(". The length test comes first because the two reads after it
  // would otherwise run past the end. In "SEGURO(A)" open is 6 and the size 9, so 8 is still a
  // valid index.
  if (open + 2 >= c.size() || c[open + 1] != U'A' || c[open + 2] != U')') return false;
  // The mark needs a capital before it, and that capital may be neither A nor E: "ALEGRE(A)" is
  // refused.
  if (open == 0 || !check::isUpperLetter(c[open - 1]) || c[open - 1] == U'A' || c[open - 1] == U'E') return false;
  const std::size_t after = open + 3;
  return after == c.size() || c[after] == U' ' || (form.likes && c[after] == U'S');
}

// The first fault of one entry, or nothing.
std::optional<std::string> entryFault(const ListFileForm& form, const ListForm& list, std::string_view entry) {
  const std::string shown = inQuotes(entry);
  // Must come first, since front() and back() are undefined on an empty view.
  if (entry.empty()) return "empty entry";
  if (entry.front() == ' ' || entry.back() == ' ' || entry.find("  ") != std::string_view::npos)
    return shown + " has a stray blank";
  // Decoded to code points so that an accented capital is judged as one letter and not as two
  // bytes.
  const std::vector<char32_t> chars = codePointsOf(entry);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    if (check::isLetter(c)) {
      if (!check::isUpperLetter(c)) return shown + " is not all in capitals";
      // Only capitals get this far, so a code above Z means a letter outside A to Z, such as "Ñ".
      if (!form.spanish && c > U'Z') return shown + " holds " + inQuotes(utf8Of(c)) + ", not a letter of English";
    } else if (form.spanish && c == U'(') {
      if (!goodFeminineMark(form, chars, i)) return shown + " has a malformed \"(A)\"";
      // Steps over "A)", which has just been checked; the closing bracket would be refused if the
      // loop met it alone. In "SEGURO(A)" i goes from 6 to 8, and the loop's own step then ends at
      // 9.
      i += 2;
    } else if (!allowedMark(form, c)) {
      return shown + " holds " + inQuotes(utf8Of(c));
    }
  }
  // Measured in code points, not bytes: "MÚSICA" counts 6, though it takes 7 bytes.
  if (const int n = check::codePoints(entry); n > list.longest)
    return shown + " is " + std::to_string(n) + " characters, at most " + std::to_string(list.longest);
  if (const int n = wordCount(entry); n > list.maxWords)
    return shown + " has " + std::to_string(n) + " words, at most " + std::to_string(list.maxWords);
  if (form.spanish && form.likes) {
    const std::string_view first = entry.substr(0, entry.find(' '));
    // Without a blank, `first` is the whole entry and the sizes are equal, so a lone word that
    // happens to be an article is let through. Only an article with something after it is a fault.
    if (first.size() < entry.size() &&
        std::find(kSpanishArticles.begin(), kSpanishArticles.end(), first) != kSpanishArticles.end())
      return shown + " begins with an article";
  }
  return std::nullopt;
}

// Gives lines such as "en/traits.json: 188 entries of one word, needs 189".
std::string countLine(const std::string& where, int count, std::string_view what, int needed) {
  return where + ": " + std::to_string(count) + " " + std::string(what) + ", needs " + std::to_string(needed);
}

// Checks each entry during the walk over the signs and keeps running totals beside it. The totals
// are compared with the form only after the walk, because they span all the signs.
std::vector<std::string> listFileProblems(const ListFileForm& form, const ContentJson& table) {
  std::vector<std::string> problems;
  int entries = 0, singleWords = 0, feminine = 0;
  std::array<int, 2> longest{};
  std::array<std::array<int, 4>, 2> byWords{};
  forEachSign(form.file, table, {form.lists[0].key, form.lists[1].key}, problems,
              [&](ZodiacSign, const ContentJson& lists, const std::string& where) {
                for (std::size_t k = 0; k < form.lists.size(); ++k) {
                  const ListForm& list = form.lists[k];
                  const std::string at = where + " " + std::string(list.key) + ": ";
                  const auto it = lists.find(std::string(list.key));
                  // forEachSign has already reported the missing field.
                  if (it == lists.end()) continue;
                  if (!it->is_array()) {
                    problems.push_back(at + "must be a list");
                    continue;
                  }
                  if (it->size() != list.entries)
                    problems.push_back(at + std::to_string(it->size()) + " entries, needs " +
                                       std::to_string(list.entries));
                  // Made anew for each list of each sign, so a repeat is a fault only within one
                  // list. The same text under another sign, or in the other list, is not reported.
                  std::set<std::string> seen;
                  for (const ContentJson& value : *it) {
                    if (!value.is_string()) {
                      problems.push_back(at + "an entry is not a text");
                      continue;
                    }
                    const std::string& entry = value.get_ref<const std::string&>();
                    // The tallies come before the fault check, so a faulty entry still counts and
                    // one bad text does not also upset the totals.
                    const int words = wordCount(entry);
                    ++entries;
                    singleWords += words == 1;
                    feminine += entry.ends_with("(A)");
                    // Longer entries have no slot here; entryFault reports them, as no form allows
                    // more than four words.
                    if (words <= 4) ++byWords[k][words - 1];
                    longest[k] = std::max(longest[k], check::codePoints(entry));
                    if (const auto fault = entryFault(form, list, entry)) problems.push_back(at + *fault);
                    if (!seen.insert(entry).second) problems.push_back(at + inQuotes(entry) + " repeats");
                  }
                }
              });
  // Without a single text entry the totals would only add noise to the problems already found.
  if (entries == 0) return problems;
  const std::string file(form.file);
  for (std::size_t k = 0; k < form.lists.size(); ++k) {
    const ListForm& list = form.lists[k];
    const std::string where = file + " " + std::string(list.key);
    // The text fields are laid out for the longest line, so a shorter one is as wrong as a longer one.
    if (longest[k] != list.longest)
      problems.push_back(where + ": longest line " + std::to_string(longest[k]) + " characters, needs " +
                         std::to_string(list.longest));
    static constexpr std::array<std::string_view, 4> kWordNames = {"one", "two", "three", "four"};
    for (std::size_t n = 0; n < 4 && list.byWords != kFree; ++n)
      if (byWords[k][n] != list.byWords[n])
        problems.push_back(countLine(where, byWords[k][n], "entries of " + std::string(kWordNames[n]) +
                                                                (n == 0 ? " word" : " words"),
                                     list.byWords[n]));
    // max_element returns the first of equal maxima. Two words may therefore tie with three or
    // four, but a tie with one word points at slot 0 and is reported.
    if (form.likes && std::max_element(byWords[k].begin(), byWords[k].end()) != byWords[k].begin() + 1)
      problems.push_back(where + ": two words must be the most common length");
  }
  if (form.singleWords >= 0 && singleWords != form.singleWords)
    problems.push_back(countLine(file, singleWords, "entries of one word", form.singleWords));
  // The total goes into the message, as in "es/traits.json: 113 of 192 traits end in "(A)", needs
  // 114".
  if (form.feminine >= 0 && feminine != form.feminine)
    problems.push_back(countLine(file, feminine, "of " + std::to_string(entries) + " traits end in \"(A)\"",
                                 form.feminine));
  return problems;
}

}  // namespace

// A language other than Spanish is held to the English form.
std::vector<std::string> traitProblems(Language lang, const ContentJson& traits) {
  return listFileProblems(lang == Language::Spanish ? kSpanishTraits : kEnglishTraits, traits);
}

std::vector<std::string> likeProblems(Language lang, const ContentJson& likes) {
  return listFileProblems(lang == Language::Spanish ? kSpanishLikes : kEnglishLikes, likes);
}

// Symbol, element and quality are worked out from the sign's index and must match exactly. The
// planet only has to be one of the known names, so a planet given to the wrong sign is not noticed
// here.
std::vector<std::string> signFactProblems(const ContentJson& signs) {
  std::vector<std::string> problems;
  forEachSign("signs.json", signs, {"symbol", "element", "quality", "planet"}, problems,
              [&](ZodiacSign sign, const ContentJson& facts, const std::string& where) {
                // Answers an empty text for a missing or wrongly typed field. A missing symbol
                // thus appears twice: once from the field check and once as a mismatch below.
                const auto text = [&](const char* field) -> std::string {
                  const auto it = facts.find(field);
                  if (it == facts.end()) return {};
                  if (!it->is_string()) {
                    problems.push_back(where + ": " + field + " must be a text");
                    return {};
                  }
                  return it->get<std::string>();
                };
                // The index must follow the zodiac's order, as the symbols are consecutive code
                // points: index 0 gives U+2648 and index 5 gives U+264D. The modulo restarts the
                // elements and qualities when their lists run out.
                const int i = static_cast<int>(sign);
                // The signs run through the elements and the qualities in a fixed rhythm.
                const std::string symbol = utf8Of(U'\u2648' + static_cast<char32_t>(i));
                const std::string_view element = kElements[i % kElements.size()];
                const std::string_view quality = kQualities[i % kQualities.size()];
                if (const std::string s = text("symbol"); s != symbol)
                  problems.push_back(where + ": symbol " + inQuotes(s) + ", should be " + inQuotes(symbol));
                if (const std::string s = text("element"); s != element)
                  problems.push_back(where + ": element " + inQuotes(s) + ", should be " + inQuotes(element));
                if (const std::string s = text("quality"); s != quality)
                  problems.push_back(where + ": quality " + inQuotes(s) + ", should be " + inQuotes(quality));
                if (const std::string s = text("planet");
                    std::find(kPlanets.begin(), kPlanets.end(), s) == kPlanets.end())
                  problems.push_back(where + ": unknown planet " + inQuotes(s));
              });
  return problems;
}

}  // namespace md
