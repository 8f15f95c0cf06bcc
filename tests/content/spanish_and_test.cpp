// Spanish writes "e" for "and" before the sound of i: "Tomás e Inés", "Rosa y Ana". The
// readings and the share message mark that conjunction and fill it by the name after it.
#include <gtest/gtest.h>

#include "content/content.h"
#include "content/template_fill.h"
#include "results/share_card.h"

namespace md {
namespace {

struct NameAnd {
  const char* name;
  const char* conjunction;
};

// The i sound, plain, stressed or behind a silent h, takes "e"; an i gliding into the next
// vowel (hie-, hia-) or a consonant y does not.
const NameAnd kNames[] = {
    {"Ines", "e"},  {"Ignacio", "e"}, {"Hilda", "e"}, {"Íñigo", "e"},  {"Hiedra", "y"},
    {"Yolanda", "y"}, {"Irma", "e"},  {"Ana", "y"},   {"IRENE", "e"}, {"hiato", "y"},
    {"Ian", "y"},     {"Híker", "e"}, {"", "y"},
};

TEST(SpanishAnd, TakesTheSoundOfTheWordAfterIt) {
  for (const NameAnd& n : kNames) EXPECT_EQ(spanishAnd(n.name), n.conjunction) << n.name;
  EXPECT_EQ(spanishAnd("  Inés"), "e") << "blanks before the word are skipped";
}

TEST(SpanishAnd, ReadingsChooseItByTheNameThatFollows) {
  const Content content;
  const Texts& spanish = content.texts(Language::Spanish);
  const Texts& english = content.texts(Language::English);
  for (const NameAnd& n : kNames) {
    if (!*n.name) continue;
    SCOPED_TRACE(n.name);
    // Two equal signs open with "Entre {1} {y} {2}", so person 2's name decides.
    const std::string text = spanish.reading(ZodiacSign::Aries, ZodiacSign::Aries, "Rosa", n.name);
    EXPECT_EQ(text.rfind(std::string("Entre Rosa ") + n.conjunction + " " + n.name + " ", 0), 0u) << text.substr(0, 60);
    EXPECT_EQ(text.find("{y}"), std::string::npos);
    // A conjunction before the person's name mid-reading follows the same rule, wherever
    // the template joins two names; a name in front of it changes nothing.
    const std::string pair = spanish.reading(ZodiacSign::Leo, ZodiacSign::Aries, n.name, "Ines");
    EXPECT_EQ(pair.find(" y Ines"), std::string::npos) << pair;
    EXPECT_EQ(english.reading(ZodiacSign::Aries, ZodiacSign::Aries, "Rosa", n.name).rfind(std::string("Between Rosa and ") + n.name, 0), 0u);
  }
}

TEST(SpanishAnd, TheShareMessageChoosesItToo) {
  const Content content;
  const Texts& spanish = content.texts(Language::Spanish);
  for (const NameAnd& n : kNames) {
    if (!*n.name) continue;
    const std::string message = shareMessage(spanish, "Rosa", n.name);
    EXPECT_NE(message.find(std::string("entre Rosa ") + n.conjunction + " " + n.name + "."), std::string::npos)
        << message;
  }
  // The names are inserted, not read as a template: a name holding "{y}" stays as typed.
  EXPECT_NE(shareMessage(spanish, "{y}", "Ines").find("entre {y} e Ines."), std::string::npos);
}

TEST(TemplateFill, LeavesAnUnknownReferenceVisibleAndKnowsNoConjunctionAtTheEnd) {
  const auto none = [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
  EXPECT_EQ(fillTemplate("{x} {y}", none), "{x} y");
  EXPECT_EQ(fillTemplate("A {y} {y} Inés", none), "A y e Inés") << "each conjunction reads the word after it";
}

}  // namespace
}  // namespace md
