// The loader: what the screens get from the embedded files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "content/content.h"
#include "content/reading_template.h"

namespace md {
namespace {

// Checks what Content hands out: readings with the names filled in, lists and facts for the signs,
// and interface texts. The reading tests go through both languages and the pairs of signs in both
// orders, and take what they expect from the stored template by counting references and names, so
// rewording a reading does not break them. The list test compares the loaded tables with the raw
// JSON. One test builds a Content on a lookup function of its own to show how broken or absent
// files are read.
constexpr Language kLanguages[] = {Language::English, Language::Spanish};

// Goes on after the end of each match, so overlapping ones are not counted: "aa" is found twice in
// "aaaa". `what` must not be empty, or the search would stay in place and the loop would not end.
int occurrences(std::string_view text, std::string_view what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Adds 1 for each part that is a reference and carries this name; plain text that happens to read
// the same does not count. "{Leo} and {Leo}" gives 2 for "Leo".
int references(std::string_view templ, std::string_view name) {
  int n = 0;
  for (const TemplatePart& part : splitTemplate(templ)) n += part.reference && part.text == name;
  return n;
}

// A pair is stored once, under the smaller enum value first, so both orders of the same two signs
// lead to one template. This goes past reading() to the text before any name is put in.
const std::string& storedReading(const Texts& texts, ZodiacSign a, ZodiacSign b) {
  const int x = static_cast<int>(a), y = static_cast<int>(b);
  return texts.tables().readings[std::min(x, y)][std::max(x, y)];
}

TEST(ComposeReading, FillsEveryReferenceOfEveryPair) {
  const Content content;
  for (Language lang : kLanguages)
    for (ZodiacSign a : kAllSigns)
      for (ZodiacSign b : kAllSigns) {
        const std::string text = content.texts(lang).reading(a, b, "Ana", "Luis");
        const std::string pair = std::string(signName(a)) + "+" + std::string(signName(b));
        EXPECT_FALSE(text.empty()) << pair;
        // A brace left in the text would be a reference that was not filled in.
        EXPECT_EQ(text.find('{'), std::string::npos) << pair << ": " << text;
        EXPECT_THAT(text, ::testing::HasSubstr("Ana")) << pair;
        EXPECT_THAT(text, ::testing::HasSubstr("Luis")) << pair;
      }
}

// Each person's name stands exactly where that person's sign, or number, is spoken of.
TEST(ComposeReading, PutsEachNameWhereItsSignIsSpokenOf) {
  const Content content;
  for (Language lang : kLanguages)
    for (ZodiacSign a : kAllSigns)
      for (ZodiacSign b : kAllSigns) {
        const std::string& templ = storedReading(content.texts(lang), a, b);
        // Marks in angle brackets cannot be confused with the prose, while a real name could also
        // turn up inside a longer word.
        const std::string text = content.texts(lang).reading(a, b, "<one>", "<two>");
        // Two people of one sign cannot be told apart by its name, so such a template refers to
        // them as {1} and {2}. With two signs the reference is the sign itself: for Leo and Aries,
        // "<one>" must stand as often as the template has {Leo}, although the pair is stored as
        // Aries+Leo.
        const int refsOne = a == b ? references(templ, "1") : references(templ, signName(a));
        const int refsTwo = a == b ? references(templ, "2") : references(templ, signName(b));
        const std::string pair = std::string(signName(a)) + "+" + std::string(signName(b));
        EXPECT_EQ(occurrences(text, "<one>"), refsOne) << pair;
        EXPECT_EQ(occurrences(text, "<two>"), refsTwo) << pair;
      }
}

// Trades the two names in a single pass. Two replacements one after the other would not do: "Ana,
// Luis" would become "Luis, Luis" and then "Ana, Ana", where this gives "Luis, Ana". Near the end
// compare() looks only at what is left, so it does not read past the string.
std::string swapNames(std::string text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, 3, "Ana") == 0) {
      out += "Luis";
      i += 3;
    } else if (text.compare(i, 4, "Luis") == 0) {
      out += "Ana";
      i += 4;
    } else {
      out += text[i++];
    }
  }
  return out;
}

TEST(ComposeReading, SwappingThePeopleKeepsEachNameWithItsSign) {
  const Content content;
  for (Language lang : kLanguages)
    for (ZodiacSign a : kAllSigns)
      for (ZodiacSign b : kAllSigns) {
        const std::string pair = std::string(signName(a)) + "+" + std::string(signName(b));
        const std::string forward = content.texts(lang).reading(a, b, "Ana", "Luis");
        const std::string swapped = content.texts(lang).reading(b, a, "Luis", "Ana");
        // With two signs, a name follows its sign, so the order in which the people are given must
        // not change a single character.
        if (a != b)
          EXPECT_EQ(swapped, forward) << pair;
        else  // one sign: the opening names person 1 first, so the names trade places
          EXPECT_EQ(swapped, swapNames(forward)) << pair;
      }
}

TEST(ComposeReading, InsertsNamesUnchangedEvenWhenEmpty) {
  const Content content;
  const Texts& english = content.texts(Language::English);
  const std::string& templ = storedReading(english, ZodiacSign::Aries, ZodiacSign::Leo);
  // With an empty template both counts below would be 0 and the test would pass without showing
  // anything.
  if (templ.empty()) GTEST_SKIP() << "en Aries+Leo not written yet";
  // The empty name belongs to Aries, so its references must vanish without leaving a brace. The
  // odd capitals of the other name show that its letters are not changed.
  const std::string text = english.reading(ZodiacSign::Aries, ZodiacSign::Leo, "", "mARY");
  EXPECT_EQ(occurrences(text, "mARY"), references(templ, "Leo"));
  EXPECT_EQ(text.find('{'), std::string::npos);
}

TEST(ContentTablesLoad, ListsMatchTheirFilesSignBySign) {
  const Content content;
  // In the same order as kLanguages, since one index picks both the folder and the texts.
  const char* folders[] = {"en/", "es/"};
  for (int l = 0; l < 2; ++l) {
    // parse() throws on broken JSON, so a damaged shipped file fails the test at this point.
    const auto traits = nlohmann::json::parse(*content.file(std::string(folders[l]) + "traits.json"));
    const auto likes = nlohmann::json::parse(*content.file(std::string(folders[l]) + "likes.json"));
    const ContentTables& tables = content.texts(kLanguages[l]).tables();
    for (ZodiacSign s : kAllSigns) {
      const std::string name(signName(s));
      // The tables go by the enum's value and the files by the sign's name, so a list loaded into
      // a neighbour's place would show up here.
      const SignLists& lists = tables.lists[static_cast<int>(s)];
      EXPECT_EQ(lists.pros, traits[name]["pros"].get<std::vector<std::string>>()) << name;
      EXPECT_EQ(lists.cons, traits[name]["cons"].get<std::vector<std::string>>()) << name;
      EXPECT_EQ(lists.likes, likes[name]["likes"].get<std::vector<std::string>>()) << name;
      EXPECT_EQ(lists.dislikes, likes[name]["dislikes"].get<std::vector<std::string>>()) << name;
    }
  }
}

TEST(SignFactsLoad, GiveEachSignItsOwnFacts) {
  struct Case {
    ZodiacSign sign;
    const char *symbol, *element, *quality, *planet;
  };
  // Three of the four are water signs that differ in quality and planet, so facts filled in by
  // element alone would not pass.
  const Case cases[] = {{ZodiacSign::Aries, "\u2648", "fire", "cardinal", "mars"},
                        {ZodiacSign::Cancer, "\u264B", "water", "cardinal", "moon"},
                        {ZodiacSign::Scorpio, "\u264F", "water", "fixed", "pluto"},
                        {ZodiacSign::Pisces, "\u2653", "water", "mutable", "neptune"}};
  const Content content;
  for (const Case& c : cases) {
    const SignFacts& f = content.signFacts(c.sign);
    EXPECT_EQ(f.symbol, c.symbol);
    EXPECT_EQ(f.element, c.element);
    EXPECT_EQ(f.quality, c.quality);
    EXPECT_EQ(f.planet, c.planet);
  }
}

TEST(UiText, GivesTheTextOfEachLanguageOrTheKeyItself) {
  const Content content;
  const Texts& english = content.texts(Language::English);
  const Texts& spanish = content.texts(Language::Spanish);
  EXPECT_EQ(english.ui("language.spanish"), "ESPAÑOL");
  EXPECT_EQ(english.ui("entry.person1"), "PERSON 1");
  EXPECT_EQ(spanish.ui("entry.person1"), "PERSONA 1");
  // The caller gets its own copy: nothing is kept per absent key, however many are asked.
  const std::string absent = spanish.ui("no.such.key");
  EXPECT_EQ(absent, "no.such.key");
  EXPECT_EQ(spanish.ui("no.such.key"), absent);
}

// A test's own files: what parses is read, what is broken, absent or of the wrong kind
// leaves its part empty, and nothing throws.
TEST(ContentFiles, ReadWhatParsesAndLeaveTheRestEmpty) {
  // std::less<> lets find() take the string_view as it is. The lookup below returns views into
  // these strings, so the map stands before the Content and outlives it.
  const std::map<std::string, std::string, std::less<>> files = {
      {"en/ui.json", R"({"menu.back": "GO BACK", "menu.home": 7})"},
      {"en/readings.json", R"({"Aries+Leo": "{Leo} leads {Aries}.", "Aries+Nobody": "x", "Leo+Leo": 3})"},
      {"en/traits.json", "{ not json"},
      {"en/likes.json", R"({"Aries": {"likes": ["SUN", 3], "dislikes": "RAIN"}})"},
      {"signs.json", R"({"Aries": {"symbol": "A", "element": 1}, "Leo": []})"}};
  // Stands in for the embedded files; nullopt means that there is no such file.
  const Content content([&files](std::string_view name) -> std::optional<std::string_view> {
    const auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  });
  const Texts& english = content.texts(Language::English);
  EXPECT_EQ(english.ui("menu.back"), "GO BACK");
  // The value is the number 7 and not a text, so the key is treated as absent, while its neighbour
  // in the same file is still read.
  EXPECT_EQ(english.ui("menu.home"), "menu.home");
  // Asked as Leo and Aries but stored as Aries+Leo: Ana is the Leo, so "{Leo} leads {Aries}." must
  // put her first.
  EXPECT_EQ(english.reading(ZodiacSign::Leo, ZodiacSign::Aries, "Ana", "Luis"), "Ana leads Luis.");
  EXPECT_EQ(english.reading(ZodiacSign::Leo, ZodiacSign::Leo, "Ana", "Luis"), "");
  // The traits file does not parse, yet the likes of the same sign come through below: one broken
  // file does not spoil another.
  EXPECT_TRUE(english.lists(ZodiacSign::Aries).pros.empty());
  // The 3 in the array is dropped and the text beside it kept.
  EXPECT_EQ(english.lists(ZodiacSign::Aries).likes, std::vector<std::string>{"SUN"});
  // A lone text where a list belongs gives an empty list, not a list of one.
  EXPECT_TRUE(english.lists(ZodiacSign::Aries).dislikes.empty());
  EXPECT_EQ(content.signFacts(ZodiacSign::Aries).symbol, "A");
  EXPECT_EQ(content.signFacts(ZodiacSign::Aries).element, "");
  // Leo's entry is an array where an object is expected, so its facts stay empty.
  EXPECT_EQ(content.signFacts(ZodiacSign::Leo).symbol, "");
  // No Spanish files at all: every key comes back as itself.
  EXPECT_EQ(content.texts(Language::Spanish).ui("menu.back"), "menu.back");
  // The shipped content, read beside it, is its own.
  EXPECT_EQ(Content().texts(Language::English).ui("menu.back"), "BACK");
}

TEST(JoinLines, PutsOneBreakBetweenLinesAndNoneAfterTheLast) {
  EXPECT_EQ(joinLines({"BOLD", "CALM", "KIND"}), "BOLD\nCALM\nKIND");
  EXPECT_EQ(joinLines({"BOLD"}), "BOLD");
  EXPECT_EQ(joinLines({}), "");
}

TEST(SplitTemplate, KeepsUnclosedBracesAsText) {
  // The "{" before "2 and" meets another "{" before any "}", so it remains text and the reference
  // starts at the later brace. {Aries} ends at the first "}", and the second one falls to the text
  // behind it, which makes four parts.
  const std::vector<TemplatePart> parts = splitTemplate("{Leo}'s {2 and {Aries}}.");
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_TRUE(parts[0].reference);
  EXPECT_EQ(parts[0].text, "Leo");
  EXPECT_EQ(parts[1].text, "'s {2 and ");
  EXPECT_FALSE(parts[1].reference);
  EXPECT_EQ(parts[2].text, "Aries");
  EXPECT_EQ(parts[3].text, "}.");
}

}  // namespace
}  // namespace md
