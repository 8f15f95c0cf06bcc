// The rules of form of the two ui files.
#include <string>
#include <vector>

#include "content/sign_vocabulary.h"
#include "testkit/check_text.h"
#include "testkit/content_check.h"

namespace md {

namespace {

using check::inQuotes;

// Keys the shipped screens rely on; screens may add more, always to both files.
constexpr std::string_view kFixedKeys[] = {
    "intro.tagline",       "entry.placeholder",   "entry.person1",        "entry.person2",
    "entry.calculate",     "results.scoreword",   "results.caption.love", "results.caption.attraction",
    "results.caption.life", "results.caption.lifepath", "results.badge",  "results.pros",
    "results.cons",        "results.likes",       "results.dislikes",     "results.page1.title",
    "results.page2.title", "results.page3.title", "results.page4.title",  "results.exit",
    "results.restart",     "results.share",       "page4.element",        "page4.quality",
    "page4.planet",        "menu.entry1",         "menu.entry2",          "menu.entry3",
    "menu.entry4",         "menu.entry5",         "menu.back",            "menu.home",
    "instructions.title",  "info2.title",         "info2.body",           "skins.title",
    "skin.red",            "skin.blue",           "skin.black",           "skin.green",
    "skin.purple",         "skin.gold",           "language.title",       "language.english",
    "language.spanish"};

// Pages are numbered from 1, and each needs a title and a body: 18 keys in all.
constexpr int kInstructionPages = 9;

struct LengthLimit {
  std::string_view prefix, suffix;  // a key starting with prefix and ending with suffix
  int maxChars;
};
// An empty suffix fits any ending, so "results.caption." limits every caption. With both parts
// set, "instructions.3.body" is limited and "instructions.3.title" is not.
constexpr LengthLimit kLimits[] = {
    {"instructions.", ".body", 260}, {"info2.body", "", 700}, {"results.caption.", "", 20}};

// Both languages show the language names in their own spelling.
constexpr std::pair<std::string_view, std::string_view> kSameInBoth[] = {{"language.english", "ENGLISH"},
                                                                         {"language.spanish", "ESPAÑOL"}};

// Builds the fixed keys plus those derived from the sign vocabulary, so a name added there becomes
// required in both files.
std::vector<std::string> requiredKeys() {
  std::vector<std::string> keys(std::begin(kFixedKeys), std::end(kFixedKeys));
  for (std::string_view e : kElements) keys.push_back("element." + std::string(e));
  for (std::string_view q : kQualities) keys.push_back("quality." + std::string(q));
  for (std::string_view p : kPlanets) keys.push_back("planet." + std::string(p));
  // Starting j at i gives each pair once, in list order, including an element with itself. Names
  // a, b, c would give a+a, a+b, a+c, b+b, b+c and c+c; "b+a" is never asked for.
  for (std::size_t i = 0; i < kElements.size(); ++i)
    for (std::size_t j = i; j < kElements.size(); ++j)
      keys.push_back("elements." + std::string(kElements[i]) + "+" + std::string(kElements[j]));
  for (int k = 1; k <= kInstructionPages; ++k) {
    keys.push_back("instructions." + std::to_string(k) + ".title");
    keys.push_back("instructions." + std::to_string(k) + ".body");
  }
  return keys;
}

// Looks one way only, from `ui` to `other`, so uiProblems calls it twice with the files swapped. A
// required key absent from one file but present in the other is reported by both calls; one absent
// from both is caught by the required list.
void checkOne(const std::string& file, const ContentJson& ui, const ContentJson& other, const std::string& otherFile,
              std::vector<std::string>& problems) {
  for (const auto& [key, value] : ui.items()) {
    const std::string where = file + " " + key + ": ";
    if (!other.contains(key)) problems.push_back(where + "missing from " + otherFile);
    if (!value.is_string()) {
      problems.push_back(where + "must be a text");
      // The reference taken below needs a string; get_ref throws on any other type.
      continue;
    }
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty()) problems.push_back(where + "empty");
    for (const LengthLimit& limit : kLimits) {
      // Counts code points rather than bytes, so "ESPAÑOL" is 7 and accents don't use up the
      // limit. A text exactly at the limit passes.
      const int n = check::codePoints(text);
      if (key.starts_with(limit.prefix) && key.ends_with(limit.suffix) && n > limit.maxChars)
        problems.push_back(where + std::to_string(n) + " characters, at most " + std::to_string(limit.maxChars));
    }
  }
  for (const std::string& key : requiredKeys())
    if (!ui.contains(key)) problems.push_back(file + " " + key + ": missing");
  for (const auto& [key, text] : kSameInBoth) {
    const auto it = ui.find(std::string(key));
    // An absent key is passed over here because the required list has already reported it.
    if (it != ui.end() && *it != text) problems.push_back(file + " " + std::string(key) + ": must read " + inQuotes(text));
  }
}

}  // namespace

// Reports a wrong top-level type for both files before giving up, and returns early because
// checkOne goes through keys and values as an object has them.
std::vector<std::string> uiProblems(const ContentJson& english, const ContentJson& spanish) {
  std::vector<std::string> problems;
  if (!english.is_object()) problems.push_back("en/ui.json: must be one flat object of texts");
  if (!spanish.is_object()) problems.push_back("es/ui.json: must be one flat object of texts");
  if (!problems.empty()) return problems;
  checkOne("en/ui.json", english, spanish, "es/ui.json", problems);
  checkOne("es/ui.json", spanish, english, "en/ui.json", problems);
  return problems;
}

}  // namespace md
