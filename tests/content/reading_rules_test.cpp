// The reading rules on small made-up readings: a reading that keeps every rule passes, and
// each kind of fault is reported against the entry that has it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/tables.h"
#include "testkit/content_check.h"

namespace md {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using S = ZodiacSign;

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search goes on after the inserted text, so a replacement may contain what it replaces. The
  // two-bands case below puts "compatibility." back in at the end of its own replacement and would
  // otherwise never finish. The text searched for must not be empty, as an empty one is found
  // everywhere.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The parts from which goodReading puts a reading together; {A} and {B} stand for the two signs
// until it fills them in. The bands are looked up by the numeric value of Band, so they must stay
// in its order. The text in possessiveFor is what possessive replaces.
struct Wording {
  std::string_view opening, join, noOpening, noBand, possessive, possessiveFor;
  std::array<std::string_view, 4> bands;
  std::string_view equalFirst, equalSecond;  // stand-ins for the people after the opening
  std::string_view body;
};

// The fourth band brings its own article, because the opening puts only "there is" before a band.
// Phrases of the body such as "{A} wants", "midnight. " and "Friends" are searched for by the
// broken entries below, so rewording them here means changing those cases too.
const Wording kEnglishWording{
    "Between ", " and ", "{A} and {B} meet like two weather fronts on a summer afternoon.",
    "there is a story worth telling.", "{A}'s warmth brings a spark", "{A} brings a spark",
    {"very high compatibility", "high compatibility", "moderate compatibility", "a difficult match"},
    "one", "the other",
    "{A} and {B} notice each other quickly, and their first long talk runs well past midnight. "
    "{A} brings a spark that gets plans moving, while {B} brings the patience that makes them last. "
    "It gets harder when {A} wants an answer at once and the other would rather sleep on it. "
    "Each learns something here: {B} finds that slowing down is not giving up, and the other finds that a "
    "risk can be a gift. Friends call them an unlikely pair who argue in the car and laugh at dinner. "
    "{B} keeps the promises that {A} makes in a hurry, and never lets the days get dull. "
    "Time and honest talk make this bond grow warmer and steadier every single year."};

// The possessive pair is empty because a possessive after a name is a fault in Spanish. The {y} is
// left in the finished reading, as it is part of the text that the rules check. The opening puts
// "una" before the band, so these bands have no article.
const Wording kSpanishWording{
    "Entre ", " {y} ", "{A} {y} {B} se encuentran como dos frentes de tormenta en verano.",
    "hay una historia que merece contarse.", "", "",
    {"compatibilidad muy alta", "compatibilidad alta", "compatibilidad moderada", "compatibilidad difícil"},
    "uno", "el otro",
    "{A} {y} {B} se fijan el uno en el otro enseguida, y su primera charla dura hasta la madrugada. "
    "{A} aporta la chispa que pone los planes en marcha, mientras {B} aporta la paciencia que los hace durar. "
    "Las diferencias asoman cuando {A} quiere una respuesta inmediata y el otro prefiere pensarlo con calma. "
    "Cada uno aprende algo: {B} descubre que ir despacio no es rendirse, y el otro descubre que un riesgo "
    "puede ser un regalo. Sus amigos los ven como una pareja improbable que discute en el auto y ríe en la "
    "cena. {B} cumple las promesas que {A} hace con prisa, y nunca deja que los días se vuelvan grises. "
    "El tiempo y la sinceridad hacen que este lazo sea más cálido cada año."};

// The three ways a reading can begin, which the file rules count: the fixed opening with a band,
// the fixed opening without one, and another sentence altogether.
enum class Opening { WithBand, WithoutBand, None };

// "{Name}"; built by appending, which keeps GCC 12's false overlap warning quiet.
std::string braced(std::string_view name) {
  std::string out = "{";
  out += name;
  out += '}';
  return out;
}

// A reading of the pair that keeps every rule of its language.
std::string goodReading(Language lang, S a, S b, Opening opening = Opening::WithBand, bool possessive = false) {
  const Wording& w = lang == Language::Spanish ? kSpanishWording : kEnglishWording;
  const bool equal = a == b;
  // With two equal signs the opening refers to the people as {1} and {2}, and the body uses plain
  // words for them. That leaves exactly the two references such a reading may have.
  const std::string x = equal ? "{1}" : braced(signName(a));
  const std::string y = equal ? "{2}" : braced(signName(b));
  std::string first;
  // The band comes from the pair's real score, so the reading states the right one whichever signs
  // are asked for.
  const std::string band(w.bands[static_cast<int>(bandForScore(signCompatibility(a, b)))]);
  if (opening == Opening::None)
    first = replaceAll(replaceAll(std::string(w.noOpening), "{A}", x), "{B}", y);
  else if (opening == Opening::WithoutBand)
    first = std::string(w.opening) + x + std::string(w.join) + y + " " + std::string(w.noBand);
  else
    first = std::string(w.opening) + x + std::string(w.join) + y +
            (lang == Language::Spanish ? " hay una " + band + "." : " there is " + band + ".");
  std::string body(w.body);
  // This must come before {A} is filled in, because the phrase it looks for contains {A}. It must
  // not run for Spanish, where that phrase is empty and replaceAll would not end. With equal signs
  // it would give "one's warmth", which is no possessive after a reference.
  if (possessive) body = replaceAll(body, w.possessiveFor, w.possessive);
  body = replaceAll(body, "{A}", equal ? w.equalFirst : braced(signName(a)));
  body = replaceAll(body, "{B}", equal ? w.equalSecond : braced(signName(b)));
  return first + " " + body;
}

std::vector<std::string> entryProblems(Language lang, S a, S b, const std::string& text) {
  std::vector<std::string> problems;
  // Only the problems matter to the callers of this helper, so the facts that the check returns
  // are dropped.
  checkReadingEntry(lang, a, b, text, problems);
  return problems;
}

TEST(ReadingEntryRules, AcceptReadingsThatKeepEveryRule) {
  // Leo with Leo takes the path for equal signs and the other pairs the path for two signs. The
  // possessive is tried apart from the loop because it exists in English alone.
  for (Language lang : {Language::English, Language::Spanish})
    for (auto [a, b] : {std::pair{S::Aries, S::Leo}, {S::Taurus, S::Gemini}, {S::Leo, S::Leo}, {S::Aries, S::Gemini}}) {
      EXPECT_THAT(entryProblems(lang, a, b, goodReading(lang, a, b)), IsEmpty());
      EXPECT_THAT(entryProblems(lang, a, b, goodReading(lang, a, b, Opening::None)), IsEmpty());
    }
  EXPECT_THAT(entryProblems(Language::English, S::Aries, S::Leo,
                            goodReading(Language::English, S::Aries, S::Leo, Opening::WithBand, true)),
              IsEmpty());
}

// Spanish "and" before a name is the marked {y}, so that an Inés gets "e"; before a word it
// is already what Spanish writes there.
TEST(ReadingEntryRules, WantTheMarkedConjunctionInSpanish) {
  const std::string good = goodReading(Language::Spanish, S::Aries, S::Leo);
  EXPECT_THAT(entryProblems(Language::Spanish, S::Aries, S::Leo, good), IsEmpty());
  // The phrase changed is the one in the body; the opening keeps its marked {y}, so the report is
  // about a place outside the fixed opening.
  EXPECT_THAT(entryProblems(Language::Spanish, S::Aries, S::Leo, replaceAll(good, "{Aries} {y} {Leo} se fijan", "{Aries} y {Leo} se fijan")),
              Contains(HasSubstr("a bare \" y \" before a name")));
  EXPECT_THAT(entryProblems(Language::Spanish, S::Aries, S::Leo, replaceAll(good, "la chispa que", "chispa y ideas que")),
              Contains(HasSubstr("\" y ideas\" should be \"e\"")));
  // The marked conjunction is one letter of text, and English has none.
  EXPECT_THAT(entryProblems(Language::English, S::Aries, S::Leo, replaceAll(goodReading(Language::English, S::Aries, S::Leo), " and ", " {y} ")),
              Contains(HasSubstr("unknown reference {y}")));
}

TEST(ReadingEntryRules, ReportTheFactsTheFileCountsNeed) {
  std::vector<std::string> problems;
  const ReadingFacts facts = checkReadingEntry(
      Language::English, S::Aries, S::Leo, goodReading(Language::English, S::Aries, S::Leo, Opening::WithBand, true),
      problems);
  EXPECT_TRUE(facts.fixedOpening);
  EXPECT_EQ(facts.band, Band::VeryHigh);  // and not also "high compatibility" inside it
  // The opening has two references and the body eight. The possessive leaves the total alone,
  // since its {Aries} replaces another. The sentences add up in the same way, one and seven.
  EXPECT_EQ(facts.references, 10);
  EXPECT_EQ(facts.sentences, 8);
  EXPECT_EQ(facts.possessives, 1);
  const ReadingFacts unopened = checkReadingEntry(Language::English, S::Aries, S::Leo,
                                                  goodReading(Language::English, S::Aries, S::Leo, Opening::None),
                                                  problems);
  EXPECT_FALSE(unopened.fixedOpening);
  EXPECT_FALSE(unopened.band.has_value());
}

TEST(ReadingEntryRules, BandsFollowTheScoreBounds) {
  // Each bound is tried from both sides: 85, 70 and 55 are the lowest scores of their bands, and
  // one less falls into the next band down.
  const std::pair<int, Band> cases[] = {{99, Band::VeryHigh}, {85, Band::VeryHigh}, {84, Band::High},
                                        {70, Band::High},     {69, Band::Moderate}, {55, Band::Moderate},
                                        {54, Band::Difficult}, {40, Band::Difficult}};
  for (auto [score, band] : cases) EXPECT_EQ(bandForScore(score), band) << score;
}

// A whole reading with one fault in it, the pair it is checked as, and a part of the problem text
// that must come back.
struct BrokenEntry {
  const char* what;
  Language lang;
  S a, b;
  std::string text;
  const char* expected;
};

TEST(ReadingEntryRules, NameTheEntryAndTheFault) {
  const Language en = Language::English, es = Language::Spanish;
  const std::string aLeo = goodReading(en, S::Aries, S::Leo);
  const std::string leoLeo = goodReading(en, S::Leo, S::Leo);
  const std::string esAriesLeo = goodReading(es, S::Aries, S::Leo);
  // The rows are made by replacing a phrase of a good reading. If the phrase is no longer there,
  // replaceAll changes nothing and the row fails for want of its problem. Some rows keep the other
  // rules on purpose: the short one has five sentences before Friends and three after, so its
  // count stays at 8, and the person outside the opening is moved to the second sentence, so {1}
  // still comes before {2}.
  const BrokenEntry cases[] = {
      {"too few sentences", en, S::Aries, S::Leo, replaceAll(aLeo, ". ", ", "), "1 sentences, needs 5 to 12"},
      {"a sign outside the pair", en, S::Aries, S::Leo, replaceAll(aLeo, "{Leo} keeps", "{Scorpio} keeps"),
       "{Scorpio} is not a sign of this pair"},
      {"one sign never named", en, S::Aries, S::Leo, replaceAll(aLeo, "{Leo}", "{Aries}"), "never refers to {Leo}"},
      {"wrong band", en, S::Aries, S::Leo, replaceAll(aLeo, "very high compatibility", "high compatibility"),
       "states \"high compatibility\" but the score 94 calls for \"very high compatibility\""},
      {"two bands", en, S::Aries, S::Leo,
       replaceAll(aLeo, "compatibility.", "compatibility, or moderate compatibility."), "states 2 bands"},
      {"band without the opening", en, S::Aries, S::Leo,
       replaceAll(goodReading(en, S::Aries, S::Leo, Opening::None), "weather fronts", "high compatibility fronts"),
       "without the fixed opening"},
      {"malformed opening", en, S::Aries, S::Leo, replaceAll(aLeo, "Between {Aries} and {Leo}", "Between {Aries} and {Aries}"),
       "malformed opening, should read \"Between {Aries} and {Leo} \""},
      {"line break", en, S::Aries, S::Leo, replaceAll(aLeo, "midnight. ", "midnight.\n"), "line break inside"},
      {"unknown reference", en, S::Aries, S::Leo, replaceAll(aLeo, "{Aries} wants", "{Ram} wants"),
       "unknown reference {Ram}"},
      {"unclosed brace", en, S::Aries, S::Leo, replaceAll(aLeo, "{Aries} wants", "{Aries wants"), "unmatched brace"},
      {"name runs into a word", en, S::Aries, S::Leo, replaceAll(aLeo, "{Aries} wants", "{Aries}s wants"),
       "{Aries} runs into the next word"},
      {"curly possessive", en, S::Aries, S::Leo, replaceAll(aLeo, "{Aries} wants", "{Aries}\u2019s heart wants"),
       "must be written 's"},
      {"Spanish possessive", es, S::Aries, S::Leo, replaceAll(esAriesLeo, "{Aries} quiere", "{Aries}'s quiere"),
       "es/readings.json Aries+Leo: possessive after {Aries}"},
      {"person reference between two signs", en, S::Aries, S::Leo, replaceAll(aLeo, "{Aries} wants", "{1} wants"),
       "{1} in a reading of two different signs"},
      {"too short", en, S::Aries, S::Leo, aLeo.substr(0, aLeo.find("Friends")) + "Short. Short. Short.",
       "characters of text, needs 561 to 811"},
      {"too many references", en, S::Aries, S::Leo,
       replaceAll(aLeo, "the other", "{Leo}, {Aries}, {Leo}, {Aries}"), "18 references, needs 2 to 17"},
      {"equal signs: persons out of order", en, S::Leo, S::Leo, replaceAll(replaceAll(leoLeo, "{1}", "{x}"), "{2}", "{1}"),
       "needs exactly two references, {1} then {2}"},
      {"equal signs: person outside the opening", en, S::Leo, S::Leo,
       replaceAll(replaceAll(leoLeo, " and {2} there", " and the other there"), "one and the other notice", "one and {2} notice"),
       "{1} and {2} must both be in the first sentence"},
      {"equal signs: a sign reference", en, S::Leo, S::Leo, replaceAll(leoLeo, "one brings", "{Leo} brings"),
       "{Leo} in a reading of two equal signs"},
  };
  for (const BrokenEntry& c : cases) {
    const std::vector<std::string> problems = entryProblems(c.lang, c.a, c.b, c.text);
    EXPECT_THAT(problems, ::testing::Contains(HasSubstr(c.expected))) << c.what;
    const std::string key = std::string(signName(c.a)) + "+" + std::string(signName(c.b)) + ": ";
    // Whatever is reported must name the pair, including problems that the row did not ask for.
    for (const std::string& p : problems) EXPECT_THAT(p, HasSubstr(key)) << c.what;
  }
}

// A whole file of good readings: six entries open another way, two openings state no band,
// and 43 English entries carry one possessive.
ContentJson goodReadingFile(Language lang) {
  ContentJson file = ContentJson::object();
  int index = 0;
  // Starting j at i takes each pair once, equal signs included, and gives the order that the
  // file's keys must have: 12 + 11 + ... + 1 = 78 readings.
  for (int i = 0; i < 12; ++i)
    for (int j = i; j < 12; ++j, ++index) {
      // Of the 78 readings, 6 have no fixed opening, which leaves 72, and 2 of those state no
      // band, which leaves 70. Both are the exact counts the rules ask for.
      const Opening opening = index < 6 ? Opening::None : index < 8 ? Opening::WithoutBand : Opening::WithBand;
      // Equal signs are passed over because their body has no reference to put a possessive on.
      // Five of the first 50 pairs are equal signs, so 45 readings have one, inside the accepted
      // 33 to 53.
      const bool possessive = lang == Language::English && i != j && index < 50;
      const S a = kAllSigns[i], b = kAllSigns[j];
      file[std::string(signName(a)) + "+" + std::string(signName(b))] = goodReading(lang, a, b, opening, possessive);
    }
  return file;
}

TEST(ReadingFileRules, AcceptAFileThatKeepsEveryRule) {
  EXPECT_THAT(readingProblems(Language::English, goodReadingFile(Language::English)), IsEmpty());
  EXPECT_THAT(readingProblems(Language::Spanish, goodReadingFile(Language::Spanish)), IsEmpty());
}

TEST(ReadingFileRules, ReportMissingMisplacedAndForeignKeys) {
  ContentJson file = goodReadingFile(Language::English);
  file.erase("Gemini+Leo");
  file["Leo+Aries"] = file["Aries+Leo"];
  // A copy of the text, kept because the entry is erased and then added again at the end of the
  // file, which is what puts it out of order.
  const std::string late = file["Aries+Taurus"];
  file.erase("Aries+Taurus");
  file["Aries+Taurus"] = late;
  const std::vector<std::string> problems = readingProblems(Language::English, file);
  EXPECT_THAT(problems, ::testing::Contains("en/readings.json Gemini+Leo: missing"));
  EXPECT_THAT(problems, ::testing::Contains(HasSubstr("en/readings.json Leo+Aries: not a pair key")));
  // The key named is the last pair of the file, although Leo+Aries was added in between: a key
  // that is no pair does not count for the order.
  EXPECT_THAT(problems, ::testing::Contains("en/readings.json Aries+Taurus: out of order, belongs before Pisces+Pisces"));
}

TEST(ReadingFileRules, CountOpeningsAndBandsOverTheFile) {
  ContentJson file = goodReadingFile(Language::Spanish);
  // This key is the first of the file, one of the six without the fixed opening, so giving it the
  // usual beginning raises both counts by one.
  file["Aries+Aries"] = goodReading(Language::Spanish, S::Aries, S::Aries);  // a 73rd opening, a 71st band
  const std::vector<std::string> problems = readingProblems(Language::Spanish, file);
  EXPECT_THAT(problems, ::testing::Contains(
                            "es/readings.json: 73 readings open with \"Entre {X} {y} {Y} \", needs 72"));
  EXPECT_THAT(problems, ::testing::Contains("es/readings.json: 71 openings state a band, needs 70"));
}

TEST(ReadingFileRules, WatchTheAveragesOverTheFile) {
  ContentJson file = goodReadingFile(Language::English);
  // Taking the phrase out turns "{Aries}'s warmth brings" into "{Aries} brings", so the readings
  // lose their possessives and keep their references.
  for (auto& [key, value] : file.items())
    value = replaceAll(value.get<std::string>(), "'s warmth", "");
  EXPECT_THAT(readingProblems(Language::English, file),
              ::testing::Contains("en/readings.json: 0 possessives after references, needs about 43 (33 to 53)"));
}

// One shape of middle or closing may run through a third of the readings, and no more.
TEST(ReadingFileRules, NoShapeRunsThroughMoreThanAThird) {
  struct Case {
    Language lang;
    const char* sentence;
    bool closing;  // appended as the last sentence, or put second
    const char* shape;
  };
  // The sentences marked false go in second, since a trouble sentence counts in the middle of a
  // reading, and the others are put last, where a closing is looked for.
  const Case cases[] = {
      {Language::English, "The trouble is that {A} hates waiting.", false, "a trouble sentence in the middle"},
      {Language::English, "If they talk, it lasts.", true, "a closing on a condition"},
      {Language::English, "{A} gives {B} nerve, and {B} gives {A} calm.", true, "a closing that trades gifts"},
      {Language::Spanish, "El problema es que {A} odia esperar.", false, "a trouble sentence in the middle"},
      {Language::Spanish, "Si hablan, esto dura.", true, "a closing on a condition"},
      {Language::Spanish, "A {A} le gusta el mar, y a {B} le gusta la montaña.", false,
       "\"a {X} le ..., y a {Y} le ...\""},
  };
  for (const Case& c : cases) {
    const std::string file = c.lang == Language::Spanish ? "es/readings.json" : "en/readings.json";
    // A third of 78 is 26, so 26 readings with the shape must pass and 27 must not.
    for (const int readings : {26, 27}) {
      ContentJson table = goodReadingFile(c.lang);
      int changed = 0;
      for (auto& [key, value] : table.items()) {
        const std::size_t plus = key.find('+');
        // Pairs of equal signs are left alone, because a sentence naming signs would break their
        // own rules. The other 66 pairs are more than enough for 27 changes.
        if (changed == readings || key.substr(0, plus) == key.substr(plus + 1)) continue;
        std::string sentence = replaceAll(c.sentence, "{A}", "{" + key.substr(0, plus) + "}");
        sentence = replaceAll(sentence, "{B}", "{" + key.substr(plus + 1) + "}");
        std::string text = value.get<std::string>();
        if (c.closing)
          text += " " + sentence;
        else
          text.insert(text.find(". ") + 2, sentence + " ");
        // Writing to value changes the entry inside the table, as it is a reference to it.
        value = text;
        ++changed;
      }
      const std::string line = file + ": " + std::to_string(readings) + " of 78 readings have " + c.shape +
                               ", at most a third (26)";
      const std::vector<std::string> problems = readingProblems(c.lang, table);
      // The added sentence may break other rules too, so the test asks only about this shape: the
      // full line at 27, and no mention of the shape at 26.
      if (readings == 27)
        EXPECT_THAT(problems, ::testing::Contains(line)) << c.sentence;
      else
        EXPECT_THAT(problems, ::testing::Not(::testing::Contains(HasSubstr(c.shape)))) << c.sentence;
    }
  }
}

TEST(ContentFileParsing, ReportsRepeatedKeysAndBrokenSyntax) {
  std::vector<std::string> problems;
  // A repeated key is a problem but does not stop the parsing, so the result still holds. The
  // problems come in the order in which the repeats are met, the inner c before the last a, and
  // give the key without its path.
  EXPECT_TRUE(parseContentFile("en/ui.json", R"({"a": "x", "b": {"c": 1, "c": 2}, "a": "y"})", problems));
  EXPECT_THAT(problems, ::testing::ElementsAre("en/ui.json c: key appears twice", "en/ui.json a: key appears twice"));
  // The parser adds to the list it is given, so the list is emptied for the next file to make the
  // count of one below mean that file alone.
  problems.clear();
  EXPECT_FALSE(parseContentFile("es/ui.json", R"({"a": "x",})", problems));
  // Asserted, not just expected, because the next line reads the first element and there may be
  // none.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_THAT(problems[0], HasSubstr("es/ui.json: not valid JSON"));
}

}  // namespace
}  // namespace md
