// The loader: what the screens get from the embedded files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "content/content.h"
#include "content/reading_template.h"
#include "content/resources.h"

namespace md {
namespace {

constexpr Language kLanguages[] = {Language::English, Language::Spanish};

int occurrences(std::string_view text, std::string_view what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

int references(std::string_view templ, std::string_view name) {
  int n = 0;
  for (const TemplatePart& part : splitTemplate(templ)) n += part.reference && part.text == name;
  return n;
}

const std::string& storedReading(Language lang, ZodiacSign a, ZodiacSign b) {
  const int x = static_cast<int>(a), y = static_cast<int>(b);
  return contentTables(lang).readings[std::min(x, y)][std::max(x, y)];
}

TEST(ComposeReading, FillsEveryReferenceOfEveryPair) {
  for (Language lang : kLanguages)
    for (ZodiacSign a : kAllSigns)
      for (ZodiacSign b : kAllSigns) {
        const std::string text = composeReading(lang, a, b, "Ana", "Luis");
        const std::string pair = std::string(signName(a)) + "+" + std::string(signName(b));
        EXPECT_FALSE(text.empty()) << pair;
        EXPECT_EQ(text.find('{'), std::string::npos) << pair << ": " << text;
        EXPECT_THAT(text, ::testing::HasSubstr("Ana")) << pair;
        EXPECT_THAT(text, ::testing::HasSubstr("Luis")) << pair;
      }
}

// Each person's name stands exactly where that person's sign, or number, is spoken of.
TEST(ComposeReading, PutsEachNameWhereItsSignIsSpokenOf) {
  for (Language lang : kLanguages)
    for (ZodiacSign a : kAllSigns)
      for (ZodiacSign b : kAllSigns) {
        const std::string& templ = storedReading(lang, a, b);
        const std::string text = composeReading(lang, a, b, "<one>", "<two>");
        const int refsOne = a == b ? references(templ, "1") : references(templ, signName(a));
        const int refsTwo = a == b ? references(templ, "2") : references(templ, signName(b));
        const std::string pair = std::string(signName(a)) + "+" + std::string(signName(b));
        EXPECT_EQ(occurrences(text, "<one>"), refsOne) << pair;
        EXPECT_EQ(occurrences(text, "<two>"), refsTwo) << pair;
      }
}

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
  for (Language lang : kLanguages)
    for (ZodiacSign a : kAllSigns)
      for (ZodiacSign b : kAllSigns) {
        const std::string pair = std::string(signName(a)) + "+" + std::string(signName(b));
        const std::string forward = composeReading(lang, a, b, "Ana", "Luis");
        const std::string swapped = composeReading(lang, b, a, "Luis", "Ana");
        if (a != b)
          EXPECT_EQ(swapped, forward) << pair;
        else  // one sign: the opening names person 1 first, so the names trade places
          EXPECT_EQ(swapped, swapNames(forward)) << pair;
      }
}

TEST(ComposeReading, InsertsNamesUnchangedEvenWhenEmpty) {
  const std::string& templ = storedReading(Language::English, ZodiacSign::Aries, ZodiacSign::Leo);
  if (templ.empty()) GTEST_SKIP() << "en Aries+Leo not written yet";
  const std::string text = composeReading(Language::English, ZodiacSign::Aries, ZodiacSign::Leo, "", "mARY");
  EXPECT_EQ(occurrences(text, "mARY"), references(templ, "Leo"));
  EXPECT_EQ(text.find('{'), std::string::npos);
}

TEST(ContentTablesLoad, ListsMatchTheirFilesSignBySign) {
  const char* folders[] = {"content/en/", "content/es/"};
  for (int l = 0; l < 2; ++l) {
    const auto traits = nlohmann::json::parse(*embeddedResource(std::string(folders[l]) + "traits.json"));
    const auto likes = nlohmann::json::parse(*embeddedResource(std::string(folders[l]) + "likes.json"));
    const ContentTables& tables = contentTables(kLanguages[l]);
    for (ZodiacSign s : kAllSigns) {
      const std::string name(signName(s));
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
  const Case cases[] = {{ZodiacSign::Aries, "\u2648", "fire", "cardinal", "mars"},
                        {ZodiacSign::Cancer, "\u264B", "water", "cardinal", "moon"},
                        {ZodiacSign::Scorpio, "\u264F", "water", "fixed", "pluto"},
                        {ZodiacSign::Pisces, "\u2653", "water", "mutable", "neptune"}};
  for (const Case& c : cases) {
    const SignFacts& f = signFacts(c.sign);
    EXPECT_EQ(f.symbol, c.symbol);
    EXPECT_EQ(f.element, c.element);
    EXPECT_EQ(f.quality, c.quality);
    EXPECT_EQ(f.planet, c.planet);
  }
}

TEST(UiText, GivesTheTextOfEachLanguageOrTheKeyItself) {
  EXPECT_EQ(uiText(Language::English, "language.spanish"), "ESPAÑOL");
  EXPECT_EQ(uiText(Language::English, "entry.person1"), "PERSON 1");
  EXPECT_EQ(uiText(Language::Spanish, "entry.person1"), "PERSONA 1");
  // The caller gets its own copy: nothing is kept per absent key, however many are asked.
  const std::string absent = uiText(Language::Spanish, "no.such.key");
  EXPECT_EQ(absent, "no.such.key");
  EXPECT_EQ(uiText(Language::Spanish, "no.such.key"), absent);
}

TEST(JoinLines, PutsOneBreakBetweenLinesAndNoneAfterTheLast) {
  EXPECT_EQ(joinLines({"BOLD", "CALM", "KIND"}), "BOLD\nCALM\nKIND");
  EXPECT_EQ(joinLines({"BOLD"}), "BOLD");
  EXPECT_EQ(joinLines({}), "");
}

TEST(SplitTemplate, KeepsUnclosedBracesAsText) {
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
