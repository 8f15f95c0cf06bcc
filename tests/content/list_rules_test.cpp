// The list, sign-fact and ui rules on small made-up tables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "testkit/content_check.h"

namespace md {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The same lists for every sign: a trait may recur across signs.
ContentJson table(std::string_view first, const std::vector<std::string>& a, std::string_view second,
                  const std::vector<std::string>& b) {
  // The same two lists go to all twelve signs, so whatever a list holds counts twelve times over
  // the file. The fields keep the order first, then second.
  ContentJson out = ContentJson::object();
  for (ZodiacSign s : kAllSigns) out[std::string(signName(s))] = {{first, a}, {second, b}};
  return out;
}

// Three signs take a two-word con, as the file's count of single words asks.
ContentJson englishTraits() {
  // STRAIGHTFORWARD is here for its 15 characters, the exact length the rules want of the longest
  // pro. The next longest, OPEN-MINDED, has 11.
  ContentJson out = table("pros", {"BOLD", "CALM", "KIND", "WARM", "WISE", "FAIR", "OPEN-MINDED", "STRAIGHTFORWARD"},
                          "cons", {"VAIN", "RUDE", "COLD", "LAZY", "DULL", "HARSH", "SHY", "ATTENTION-SEEKING"});
  // Twelve signs with 16 single words make 192 entries; these three two-word cons bring that down
  // to the 189 the rules want. Leo keeps the plain lists, which the repeat case below relies on.
  for (const char* sign : {"Aries", "Taurus", "Gemini"}) out[sign]["cons"][0] = "EASILY BORED";
  return out;
}
// Nine "(A)" entries and one of several words per sign; six signs take one more "(A)" and one sign
// one more phrase, which gives the file's 114 and 13.
ContentJson spanishTraits() {
  // Four pros and five cons carry the mark, so twelve signs give 108, and CON SENTIDO COMÚN gives
  // twelve entries of several words.
  ContentJson out = table("pros", {"SEGURO(A)", "SINCERO(A)", "CÁLIDO(A)", "AMABLE", "LEAL", "FIEL", "TIERNO(A)",
                                   "CON SENTIDO COMÚN"},
                          "cons", {"TERCO(A)", "FRÍO(A)", "AUTORITARIO(A)", "IMPACIENTE", "PESIMISTA", "REBELDE",
                                   "DESORGANIZADO(A)", "RENCOROSO(A)"});
  // The entries overwritten here, AMABLE and REBELDE, are single words without a mark. Each
  // overwrite therefore adds exactly one: 108 + 6 = 114 and 12 + 1 = 13.
  for (const char* sign : {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo"}) out[sign]["pros"][3] = "SENSATO(A)";
  out["Pisces"]["cons"][5] = "POCO FLEXIBLE";
  return out;
}

// The number of blanks plus one, so STARGAZING ALL NIGHT counts as three words. A doubled or
// trailing blank would count as a further word.
int words(const ContentJson& entry) {
  const std::string& text = entry.get_ref<const std::string&>();
  return static_cast<int>(std::count(text.begin(), text.end(), ' ')) + 1;
}

// Replaces the first entry of `key` (in sign order) that has `count` words.
void replaceFirstOfWords(ContentJson& table, std::string_view key, int count, std::string_view by) {
  // If no entry has that many words, the table stays as it was and the caller is not told.
  for (auto& [sign, lists] : table.items())
    for (ContentJson& entry : lists[std::string(key)])
      if (words(entry) == count) {
        entry = std::string(by);
        return;
      }
}

// Twelve different lists of `key`, whose entries over the twelve signs have exactly `byWords[n]`
// entries of n + 1 words, the first of them `longest` characters long and the rest shorter.
void fillToFigures(ContentJson& out, std::string_view key, std::array<int, 4> byWords, std::string_view longest) {
  // No word has more than four letters, so even four of them with their blanks reach only 19
  // characters. That keeps them under the 20 of the longest texts passed in below.
  static const char* kWords[] = {"SUN", "MOON", "TEA", "JAZZ", "ROSE", "RAIN", "SNOW", "WIND", "SEA", "FIRE", "GOLD", "SALT"};
  std::vector<int> lengths;
  // Lays the word counts out in one run, a slot for each entry over the twelve signs: {43, 58, 40,
  // 3} gives 43 ones, 58 twos, 40 threes and 3 fours. The four figures must add up to 144, because
  // the loop below reads slots 0 to 143.
  for (int n = 0; n < 4; ++n) lengths.insert(lengths.end(), byWords[n], n + 1);
  for (int s = 0; s < 12; ++s) {
    ContentJson list = ContentJson::array();
    for (int j = 0; j < 12; ++j) {
      std::string entry = kWords[j];
      // Each entry starts with its own kWords[j], so none repeats within a list, and s shifts the
      // words that follow. Slot 43 of the likes (s = 3, j = 7) is the first with two words and
      // becomes WIND SALT, from words 7 and 11.
      for (int w = 1; w < lengths[s * 12 + j]; ++w) entry += std::string(" ") + kWords[(j + w + s) % 12];
      list.push_back(entry);
    }
    out[std::string(kZodiacNames[s])][std::string(key)] = list;
  }
  // The text that comes in has as many words as the one it displaces, so the byWords figures still
  // hold. STARGAZING ALL NIGHT takes slot 43 + 58 = 101, the sixth like of the ninth sign.
  replaceFirstOfWords(out, key, static_cast<int>(std::count(longest.begin(), longest.end(), ' ')) + 1, longest);
}

ContentJson englishLikes() {
  ContentJson out = ContentJson::object();
  // Both rows of figures add up to 144. The second call adds its list to the sign objects that the
  // first call made.
  fillToFigures(out, "likes", {43, 58, 40, 3}, "STARGAZING ALL NIGHT");
  fillToFigures(out, "dislikes", {50, 68, 25, 1}, "HARSH REALITY CHECKS");
  return out;
}
ContentJson spanishLikes() {
  // Three entries have one word, six have two and three have three, so two words is the most
  // common length. AMIGO(A)S has the plural mark, which is accepted here but refused in a trait.
  const std::vector<std::string> twelve = {"MÚSICA", "AMIGO(A)S SINCEROS", "VECINO(A) RUIDOSO(A)",
                                           "ESTAR SOLO(A)", "BRISA MARINA", "BUENOS LIBROS",
                                           "BUEN VINO", "SIESTA", "DÍAS DE SOL", "ARMONÍA",
                                           "CENAS CON AMIGOS", "PELÍCULAS DE AVENTURAS"};
  return table("likes", twelve, "dislikes", twelve);
}

TEST(ListRules, AcceptListsThatKeepEveryRule) {
  // The tests below break copies of these four tables, so a problem found there comes from the
  // change only if the tables start without one.
  EXPECT_THAT(traitProblems(Language::English, englishTraits()), IsEmpty());
  EXPECT_THAT(traitProblems(Language::Spanish, spanishTraits()), IsEmpty());
  EXPECT_THAT(likeProblems(Language::English, englishLikes()), IsEmpty());
  EXPECT_THAT(likeProblems(Language::Spanish, spanishLikes()), IsEmpty());
}

// One entry to write over a good table. The traits flag picks both the table and the checker, list
// and index give the place within Leo, and expected is a part of the problem text to look for.
struct BrokenList {
  const char* what;
  bool traits;
  Language lang;
  const char* list;
  std::size_t index;
  const char* entry;
  const char* expected;
};

TEST(ListRules, NameTheSignTheListAndTheFault) {
  const Language en = Language::English, es = Language::Spanish;
  // Several rows go just one past a limit. DESCONSIDERADO(A) has 14 letters and a three-character
  // mark, 17 against a limit of 16, so the mark counts towards the length.
  const BrokenList cases[] = {
      {"lower case", true, en, "pros", 0, "Bold", "en/traits.json Leo pros: \"Bold\" is not all in capitals"},
      {"Spanish lower case", true, es, "pros", 2, "CÁLIDo(A)", "not all in capitals"},
      {"accent in English", true, en, "pros", 0, "NAÏVE", "\"NAÏVE\" holds \"Ï\", not a letter of English"},
      {"too long for the pros", true, en, "pros", 0, "UNCOMPROMISINGLY", "16 characters, at most 15"},
      {"Spanish cons counted by character", true, es, "cons", 0, "DESCONSIDERADO(A)", "17 characters, at most 16"},
      {"too many words", true, en, "cons", 0, "VERY VERY VAIN", "3 words, at most 2"},
      {"Spanish too many words", true, es, "pros", 0, "MUY MUY BIEN ASÍ", "4 words, at most 3"},
      {"feminine mark after a blank", true, es, "pros", 0, "SEGURO (A)", "malformed \"(A)\""},
      {"feminine mark on a feminine form", true, es, "pros", 0, "SEGURA(A)", "malformed \"(A)\""},
      {"plural mark in a trait", true, es, "pros", 0, "SEGURO(A)S", "malformed \"(A)\""},
      {"repeat", true, en, "cons", 1, "VAIN", "\"VAIN\" repeats"},
      {"stray blank", true, en, "pros", 0, "BOLD ", "stray blank"},
      {"punctuation", true, en, "pros", 0, "BOLD!", "holds \"!\""},
      {"ampersand in a trait", true, en, "pros", 0, "BOLD&KIND", "holds \"&\""},
      {"likes too long", false, en, "likes", 0, "LONG WALKS ON BEACHES", "21 characters, at most 20"},
      {"likes too many words", false, es, "dislikes", 0, "EL MAR EN VERANO AZUL", "5 words, at most 4"},
      {"ampersand in Spanish", false, es, "likes", 0, "PAN & QUESO", "holds \"&\""},
      {"leading article in Spanish", false, es, "likes", 0, "LA MÚSICA", "\"LA MÚSICA\" begins with an article"},
  };
  for (const BrokenList& c : cases) {
    const bool spanish = c.lang == Language::Spanish;
    ContentJson file = c.traits ? (spanish ? spanishTraits() : englishTraits()) : (spanish ? spanishLikes() : englishLikes());
    // Writing VAIN to Leo's second con makes a repeat only because his first con is still VAIN.
    file["Leo"][c.list][c.index] = c.entry;
    const std::vector<std::string> problems = c.traits ? traitProblems(c.lang, file) : likeProblems(c.lang, file);
    // One bad entry can also upset a total over the file, as a three-word con lowers the count of
    // single words, so other problems may stand beside the expected one.
    EXPECT_THAT(problems, Contains(HasSubstr(c.expected))) << c.what;
    EXPECT_THAT(problems, Contains(HasSubstr(std::string("Leo ") + c.list + ": "))) << c.what;
  }
}

TEST(ListRules, CheckCountsShapeAndSignOrder) {
  ContentJson traits = englishTraits();
  traits["Virgo"]["pros"].erase(0);
  // Three of these signs already had a two-word con, so only Cancer lowers the count of single
  // words.
  for (const char* sign : {"Aries", "Taurus", "Gemini", "Cancer"}) traits[sign]["cons"][0] = "EASILY ANNOYED";
  traits["Libra"]["extra"] = ContentJson::array();
  traits.erase("Pisces");
  const std::vector<std::string> problems = traitProblems(Language::English, traits);
  EXPECT_THAT(problems, Contains("en/traits.json Virgo pros: 7 entries, needs 8"));
  EXPECT_THAT(problems, Contains("en/traits.json Libra: unexpected field \"extra\""));
  EXPECT_THAT(problems, Contains("en/traits.json Pisces: missing"));
  // From 192 entries, Pisces takes away 16, Virgo's erased pro 1 and the two-word cons 4, which
  // leaves 171.
  EXPECT_THAT(problems, Contains("en/traits.json: 171 entries of one word, needs 189"));

  ContentJson plain = ContentJson::object();
  for (ZodiacSign s : kAllSigns)
    plain[std::string(signName(s))] = {{"pros", {"AMABLE", "LEAL", "ALEGRE", "DULCE", "VALIENTE", "JOVIAL", "FIEL", "LIBRE"}},
                                       {"cons", {"TERCO(A)", "FRÍO(A)", "IMPACIENTE", "PESIMISTA", "DISTANTE", "REBELDE", "INFIEL", "VORAZ"}}};
  // TERCO(A) and FRÍO(A) are the only marked traits, two for each of twelve signs.
  EXPECT_THAT(traitProblems(Language::Spanish, plain),
              Contains("es/traits.json: 24 of 192 traits end in \"(A)\", needs 114"));
}

// The stated figures are exact: a list that falls short of one is as wrong as one that exceeds it.
TEST(ListRules, HoldTheStatedFiguresExactly) {
  ContentJson traits = englishTraits();
  // STRAIGHTFORWARD has to go from all twelve signs, since a single one left would still give the
  // longest line its 15 characters. OPEN-MINDED then sets the figure at 11.
  for (ZodiacSign s : kAllSigns) traits[std::string(signName(s))]["pros"][7] = "HONEST";
  traits["Leo"]["cons"][1] = "QUICK TO ANGER";
  EXPECT_THAT(traitProblems(Language::English, traits),
              Contains("en/traits.json pros: longest line 11 characters, needs 15"));
  EXPECT_THAT(traitProblems(Language::English, traits), Contains("en/traits.json Leo cons: \"QUICK TO ANGER\" has 3 words, at most 2"));

  ContentJson likes = englishLikes();
  // A three-word like becomes a two-word one, so one change moves two counts: 40 falls to 39 and
  // 58 rises to 59.
  replaceFirstOfWords(likes, "likes", 3, "SLOW DANCING");
  const std::vector<std::string> problems = likeProblems(Language::English, likes);
  EXPECT_THAT(problems, Contains("en/likes.json likes: 59 entries of two words, needs 58"));
  EXPECT_THAT(problems, Contains("en/likes.json likes: 39 entries of three words, needs 40"));
  EXPECT_THAT(problems, Not(Contains(HasSubstr("en/likes.json dislikes"))));

  ContentJson spanish = spanishLikes();
  // Three two-word dislikes become single words: one word is now the most common length.
  for (ZodiacSign s : kAllSigns) {
    // A reference, so that the writes land in the table. Each sign goes from three single words
    // and six pairs to six single words and three pairs.
    ContentJson& dislikes = spanish[std::string(signName(s))]["dislikes"];
    dislikes[4] = "LLUVIA";
    dislikes[5] = "NIEVE";
    dislikes[6] = "VIENTO";
  }
  EXPECT_THAT(likeProblems(Language::Spanish, spanish), Contains("es/likes.json dislikes: two words must be the most common length"));
  EXPECT_THAT(likeProblems(Language::Spanish, spanish), Not(Contains(HasSubstr("es/likes.json likes"))));
}

ContentJson goodSigns() {
  const char* elements[] = {"fire", "earth", "air", "water"};
  const char* qualities[] = {"cardinal", "fixed", "mutable"};
  ContentJson out = ContentJson::object();
  for (int i = 0; i < 12; ++i) {
    // The symbols are consecutive code points, so only the last UTF-8 byte changes, from 0x88 to
    // 0x93. Gemini, i = 2, gets 0x8A, which is U+264A.
    std::string utf8 = "\xE2\x99";
    utf8 += static_cast<char>(0x88 + i);
    // Elements repeat every four signs and qualities every three: Leo, i = 4, is fire and fixed.
    // Mars serves for all twelve, as the rules ask for a known planet and not for the sign's own.
    out[std::string(kZodiacNames[i])] = {
        {"symbol", utf8}, {"element", elements[i % 4]}, {"quality", qualities[i % 3]}, {"planet", "mars"}};
  }
  return out;
}

TEST(SignFactRules, CatchWrongFactsAndShape) {
  EXPECT_THAT(signFactProblems(goodSigns()), IsEmpty());
  ContentJson signs = goodSigns();
  signs["Leo"]["element"] = "water";
  signs["Virgo"]["planet"] = "vulcan";
  signs["Gemini"]["symbol"] = "\u264B";
  signs["Libra"].erase("quality");
  // A copy, because the erase below destroys the original. Putting it back places Aries after
  // Pisces, with its facts intact.
  const ContentJson aries = signs["Aries"];
  signs.erase("Aries");
  signs["Aries"] = aries;
  const std::vector<std::string> problems = signFactProblems(signs);
  EXPECT_THAT(problems, Contains("signs.json Leo: element \"water\", should be \"fire\""));
  EXPECT_THAT(problems, Contains("signs.json Virgo: unknown planet \"vulcan\""));
  EXPECT_THAT(problems, Contains("signs.json Gemini: symbol \"\u264B\", should be \"\u264A\""));
  EXPECT_THAT(problems, Contains("signs.json Libra: missing field \"quality\""));
  EXPECT_THAT(problems, Contains("signs.json Aries: out of sign order"));
}

TEST(UiRules, CatchDriftBetweenLanguagesAndOverlongTexts) {
  // The key menu.home is left out of the Spanish table alone, and it is reported twice: once
  // against each file.
  const ContentJson en = {{"menu.home", "HOME"},
                          {"menu.back", ""},
                          {"instructions.3.body", std::string(261, 'x')},
                          {"results.caption.love", "LOVE COMPATIBILITY"},
                          {"language.spanish", "ESPANOL"}};
  const ContentJson es = {{"menu.back", "VOLVER"},
                          {"instructions.3.body", "Gira el dial."},
                          {"results.caption.love", "COMPATIBILIDAD AMOROSA"},
                          {"language.spanish", "ESPAÑOL"}};
  const std::vector<std::string> problems = uiProblems(en, es);
  EXPECT_THAT(problems, Contains("en/ui.json menu.home: missing from es/ui.json"));
  EXPECT_THAT(problems, Contains("es/ui.json menu.home: missing"));
  EXPECT_THAT(problems, Contains("en/ui.json menu.back: empty"));
  EXPECT_THAT(problems, Contains("en/ui.json instructions.3.body: 261 characters, at most 260"));
  // The limit is 20 characters: COMPATIBILIDAD AMOROSA has 22, while LOVE COMPATIBILITY has 18 and
  // must not be reported.
  EXPECT_THAT(problems, Contains("es/ui.json results.caption.love: 22 characters, at most 20"));
  EXPECT_THAT(problems, Contains("en/ui.json language.spanish: must read \"ESPAÑOL\""));
  // These last three keys are in neither table, so comparing the two languages could not reveal
  // them; the checker has to know which keys are required.
  EXPECT_THAT(problems, Contains("en/ui.json planet.neptune: missing"));
  EXPECT_THAT(problems, Contains("es/ui.json elements.air+water: missing"));
  EXPECT_THAT(problems, Contains("es/ui.json instructions.9.title: missing"));
  EXPECT_THAT(problems, Not(Contains(HasSubstr("en/ui.json results.caption.love"))));
}

}  // namespace
}  // namespace md
