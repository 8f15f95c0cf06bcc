// What the four pages show after a calculation: the reading with the first names in it,
// the percentages with and without the badge, the signs' icons and lists, the fourth page,
// all in the language in force on arrival.
#include <gtest/gtest.h>

#include <string>

#include "app/layout.h"
#include "content/content.h"
#include "engine/numerology.h"
#include "results/pages.h"
#include "results/text_fit.h"
#include "tests/results/results_fixture.h"

namespace md {
namespace {

using testing::kRosaVega;
using testing::kTomasLuna;
using testing::ResultsApp;
using testing::Someone;

const Someone kEvaSol{"EVA SOL", "MARCH", 3, 1, 1985};  // a Pisces, like Rosa

// Runs a whole app for one pair and hands back a copy of the reading, which outlives the app made
// here.
std::string reading(const std::string& language, const Someone& p1, const Someone& p2) {
  ResultsApp a(language, p1, p2);
  return a.el("guidancedisplay").text;
}

// Exchanges a and b in three passes through a mark: "Rosa, Eva" becomes "\x01, Eva", then "\x01,
// Rosa", then "Eva, Rosa". Replacing a by b directly would leave no way to tell the two apart.
// Both names must be non-empty, since an empty one is found at every position, and neither may be
// part of the other.
std::string swapped(std::string text, const std::string& a, const std::string& b) {
  const std::string mark = "\x01";
  for (auto [from, to] : {std::pair{a, mark}, std::pair{b, a}, std::pair{mark, b}})
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  return text;
}

TEST(ReadingPage, EachNameStandsWhereItsSignIsSpokenOfWhoeverIsPersonOne) {
  for (const char* language : {"en", "es"}) {
    const std::string forward = reading(language, kRosaVega, kTomasLuna);
    // Pisces and Sagittarius differ, so the names are placed by sign, and swapping the two people
    // must give the same text to the letter.
    EXPECT_EQ(forward, reading(language, kTomasLuna, kRosaVega)) << language;
    EXPECT_NE(forward.find("Rosa"), std::string::npos);
    EXPECT_NE(forward.find("Tomas"), std::string::npos);
    EXPECT_EQ(forward.find("{"), std::string::npos);
  }
}

TEST(ReadingPage, TwoPeopleOfOneSignSwapPlacesInTheOpening) {
  for (const char* language : {"en", "es"}) {
    const std::string rosaFirst = reading(language, kRosaVega, kEvaSol);
    const std::string evaFirst = reading(language, kEvaSol, kRosaVega);
    // With one sign for both, the sign cannot decide the places, so person one is named first.
    EXPECT_LT(rosaFirst.find("Rosa"), rosaFirst.find("Eva")) << language;
    EXPECT_LT(evaFirst.find("Eva"), evaFirst.find("Rosa")) << language;
    EXPECT_EQ(swapped(rosaFirst, "Rosa", "Eva"), evaFirst) << language;
  }
}

TEST(ReadingPage, OnlyTheCapitalisedFirstWordOfEachNameAppears) {
  const std::string text = reading("en", Someone{"mARY jane smith", "MAY", 5, 2, 1991}, kTomasLuna);
  EXPECT_NE(text.find("Mary"), std::string::npos);
  // find is case-sensitive, so TOMAS can be absent while Tomas is there.
  for (const char* absent : {"mARY", "jane", "smith", "TOMAS", "LUNA"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

TEST(ReadingPage, AnEmptyFirstNameIsInsertedAsNothing) {
  ResultsApp a("en", Someone{"  ann lee", "MAY", 5, 2, 1991}, kTomasLuna);
  const std::string text = a.el("guidancedisplay").text;
  // Compared with the whole text built from an empty name; the check after it shows that the next
  // word, ann, does not step in.
  EXPECT_EQ(text, a.texts(Language::English).reading(*a.state().result.person[0].zodiac,
                                                        *a.state().result.person[1].zodiac, "", "Tomas"));
  EXPECT_EQ(text.find("ann"), std::string::npos);
}

// A first name of any length leaves room for the other person and both signs above the
// reading; the reading itself keeps both names whole.
TEST(ReadingPage, TheNamesLineShowsBothPeopleHoweverLongAFirstName) {
  const std::string longName(150, 'A');
  const struct {
    std::string name;
    // The name as cut to at most 20 characters, the ellipsis among them: 21 letters become 19 and
    // the mark, 20 stay whole. The accented case shows that letters are counted and not bytes,
    // since its 21 letters take 41 bytes in UTF-8.
    const char* shown;
  } cases[] = {
      {longName + " SMITH", "Aaaaaaaaaaaaaaaaaaa\u2026"},
      {"AAAAAAAAAAAAAAAAAAAA SMITH", "Aaaaaaaaaaaaaaaaaaaa"},  // 20 letters: whole
      {"\u00C1\u00C9\u00CD\u00D3\u00DA\u00D1\u00C1\u00C9\u00CD\u00D3\u00DA\u00D1\u00C1\u00C9\u00CD\u00D3\u00DA\u00D1\u00C1\u00C9X VEGA",
       "\u00C1\u00E9\u00ED\u00F3\u00FA\u00F1\u00E1\u00E9\u00ED\u00F3\u00FA\u00F1\u00E1\u00E9\u00ED\u00F3\u00FA\u00F1\u00E1\u2026"},
  };
  for (const auto& c : cases) {
    ResultsApp a("en", Someone{c.name, "MAY", 5, 2, 1991}, kTomasLuna);
    const Element& line = a.el("readingnames");
    EXPECT_NE(line.text.find(std::string(c.shown) + "  &  Tomas  "), std::string::npos) << line.text;
    EXPECT_TRUE(fit::fitsItsBox(line)) << line.text;
    // The reading is not cut: it holds the whole first name, here up to 150 letters.
    EXPECT_NE(a.el("guidancedisplay").text.find(capitalized(c.name.substr(0, c.name.find(' ')))), std::string::npos);
  }
}

// The order matters: the expected values of the worked example are matched to it by index.
constexpr const char* kValueControls[] = {"lovecompatibility", "physicalattraction", "lifetogether", "lifepathnumber"};

TEST(NumerologyPage, TheWorkedExampleShowsItsFourPercentagesAndNoBadge) {
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    ResultsApp a(language);
    const char* expected[] = {"75%", "90%", "60%", "90%"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.el(kValueControls[i]).text, expected[i]);
    // Without a match the badge stays on the page at opacity 0, and captions and values keep their
    // unshifted places.
    EXPECT_EQ(a.el("sexcompatible").opacity, 0);
    EXPECT_EQ(a.el("labelsnumerology").x, 0);
    EXPECT_EQ(a.el("lovecompatibility").x, layout::kNumberValue.x);
  }
}

TEST(NumerologyPage, TheBadgeShowsAndTheValuesMakeRoomForIt) {
  ResultsApp a("en", kEvaSol, kTomasLuna);
  // Guards the case itself: without a match for this pair the checks below would have no badge to
  // look at. A missing result counts as no match.
  ASSERT_TRUE(a.state().result.sexualMatch.value_or(false));
  Element& badge = a.el("sexcompatible");
  EXPECT_EQ(badge.opacity, 1);
  EXPECT_TRUE(badge.shown());
  EXPECT_EQ(a.el("labelsnumerology").x, layout::kBadgeShift);
  for (const char* control : kValueControls) {
    Element& value = a.el(control);
    EXPECT_EQ(value.x, layout::kNumberValue.x + layout::kBadgeShift) << control;
    // Values and captions stay clear of the badge and inside the page.
    EXPECT_GE(value.stageBounds().left, badge.stageBounds().right) << control;
  }
  for (int i = 1; i <= 4; ++i) {
    const Element::Box caption = a.el("caption" + std::to_string(i)).stageBounds();
    EXPECT_GE(caption.left, a.el("lovecompatibility").stageBounds().right);
    // x is the centre of the side area, so x - w / 2 is its left edge, which the captions must not
    // cross.
    EXPECT_LE(caption.right, layout::kSideRight.x - layout::kSideRight.w / 2);
  }
}

TEST(NumerologyPage, PercentagesAreWrittenWithTheirSign) {
  ResultsApp a;
  for (int v : {0, 15, 40, 45, 60, 65, 75, 90}) {
    CompatibilityResult& r = a.state().result;
    // All four scores get the value at once, and a score of 0 must read "0%" and not be left
    // blank.
    r.loveScore = r.attractionScore = r.lifeScore = r.lifePathScore = v;
    a.arriveAgain();
    for (const char* control : kValueControls) EXPECT_EQ(a.el(control).text, std::to_string(v) + "%");
  }
}

TEST(NumerologyPage, ALifePathWithoutValueShowsZeroPercent) {
  // Year 999 yields no life path value; the control then shows "0%", the same text as for a score
  // of 0.
  ResultsApp a("en", Someone{"ANA PAZ", "MAY", 5, 2, 999}, kTomasLuna);
  EXPECT_FALSE(a.state().result.person[0].lifePath.has_value());
  EXPECT_EQ(a.el("lifepathnumber").text, "0%");
}

TEST(ResultsPages, IconsAndListsFollowEachPersonsSign) {
  for (const char* language : {"en", "es"}) {
    const Language lang = std::string(language) == "es" ? Language::Spanish : Language::English;
    ResultsApp a(language);
    for (ZodiacSign z : kAllSigns) {
      // Five places on, modulo 12, is another sign than z: place 10 gives 15 % 12 = 3. With two
      // different signs a mix-up of the people shows.
      const ZodiacSign other = kAllSigns[(static_cast<int>(z) + 5) % 12];
      a.state().result.person[0].zodiac = z;
      a.state().result.person[1].zodiac = other;
      // The signs are written over the calculated ones, and the pages take them up at the next
      // arrival.
      a.arriveAgain();
      SCOPED_TRACE(::testing::Message() << language << " " << signName(z));
      // signName is not given a language, so the icon's look is the same name in both copies.
      EXPECT_EQ(a.el("signos1").look, signName(z));
      EXPECT_EQ(a.el("signos2").look, signName(other));
      EXPECT_EQ(a.el("signos1").text, a.texts(lang).facts(z).symbol);
      const SignLists& mine = a.texts(lang).lists(z);
      const SignLists& theirs = a.texts(lang).lists(other);
      EXPECT_EQ(a.el("pros1").text, joinLines(mine.pros));
      EXPECT_EQ(a.el("cons1").text, joinLines(mine.cons));
      EXPECT_EQ(a.el("pros2").text, joinLines(theirs.pros));
      EXPECT_EQ(a.el("cons2").text, joinLines(theirs.cons));
      EXPECT_EQ(a.el("likes1").text, joinLines(mine.likes));
      EXPECT_EQ(a.el("dislikes1").text, joinLines(mine.dislikes));
      EXPECT_EQ(a.el("likes2").text, joinLines(theirs.likes));
      EXPECT_EQ(a.el("dislikes2").text, joinLines(theirs.dislikes));
    }
  }
}

TEST(ResultsPages, TwoPeopleOfOneSignGetTheSameIconsAndLists) {
  ResultsApp a("es", kRosaVega, kEvaSol);
  for (const char* base : {"pros", "cons", "likes", "dislikes"})
    EXPECT_EQ(a.el(std::string(base) + "1").text, a.el(std::string(base) + "2").text) << base;
  EXPECT_EQ(a.el("signos1").look, "Pisces");
  EXPECT_EQ(a.el("signos2").look, "Pisces");
}

TEST(SignsPage, ShowsBothCapitalisedFirstNamesWithTheirSignsFacts) {
  ResultsApp a("en", Someone{"mARY jane smith", "MAY", 5, 2, 1991}, kTomasLuna);  // Taurus, Sagittarius
  EXPECT_EQ(a.el("factsname1").text, "Mary");
  EXPECT_EQ(a.el("factsname2").text, "Tomas");
  EXPECT_EQ(a.el("factssign1").look, "Taurus");
  EXPECT_EQ(a.el("factssignname2").text, "SAGITTARIUS");
  const char* expected[2][3] = {{"EARTH", "FIXED", "VENUS"}, {"FIRE", "MUTABLE", "JUPITER"}};
  // Controls are numbered from 1, person before row: p = 1, row = 2 is factvalue2_3, JUPITER.
  for (int p = 0; p < 2; ++p)
    for (int row = 0; row < 3; ++row)
      EXPECT_EQ(a.el("factvalue" + std::to_string(p + 1) + "_" + std::to_string(row + 1)).text, expected[p][row]);
  // Person one is earth and person two fire, yet the key puts fire first: the order in the key
  // does not follow the people.
  EXPECT_EQ(a.el("elementsline").text, a.texts(Language::English).ui("elements.fire+earth"));
}

TEST(SignsPage, ThePairOfElementsIsOneLineWhicheverComesFirst) {
  struct Pair {
    const char* a;
    const char* b;
    const char* key;
  };
  // Both orders of fire and water give one key, air with earth turns round to earth+air, and an
  // element paired with itself is written twice.
  for (const Pair& p : {Pair{"fire", "water", "elements.fire+water"}, Pair{"water", "fire", "elements.fire+water"},
                        Pair{"air", "earth", "elements.earth+air"}, Pair{"water", "water", "elements.water+water"}})
    EXPECT_EQ(elementsKey(p.a, p.b), p.key) << p.a << "+" << p.b;
}

struct PageTitle {
  int page;
  // Name of the title inside its page; joined to the page's name by a dot, it is looked up in that
  // page.
  const char* name;
  const char* key;
};
constexpr PageTitle kTitles[] = {{1, "readingtitle", "results.page1.title"},
                                 {2, "numerologytitle", "results.page2.title"},
                                 {3, "likestitle", "results.page3.title"},
                                 {4, "signstitle", "results.page4.title"}};

TEST(ResultsPages, EveryPageSpeaksTheLanguageInForceOnArrival) {
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    const Language lang = std::string(language) == "es" ? Language::Spanish : Language::English;
    ResultsApp a(language);
    for (const PageTitle& t : kTitles) {
      const std::string page = pageName(t.page, lang);
      // The page's name depends on the language, and so does the suffix of the strip that has to
      // be its parent.
      EXPECT_EQ(a.el(page).parent(), &a.el("screenguide" + a.sfx()));
      EXPECT_EQ(a.el(page + "." + t.name).text, a.texts(lang).ui(t.key));
    }
    EXPECT_EQ(a.el("guidancedisplay").text,
              a.texts(lang).reading(ZodiacSign::Pisces, ZodiacSign::Sagittarius, "Rosa", "Tomas"));
    EXPECT_EQ(a.el("caption1").text, a.texts(lang).ui("results.caption.love"));
    EXPECT_EQ(a.el("likeshead1").text, a.texts(lang).ui("results.likes"));
    EXPECT_EQ(a.el("factcaption1_3").text, a.texts(lang).ui("page4.planet"));
    EXPECT_EQ(a.el("botonrestart" + a.sfx() + ".botonrestartlabel").text, a.texts(lang).ui("results.restart"));
  }
}

TEST(ResultsPages, ALanguageChangeShowsAtTheNextArrival) {
  ResultsApp a("en");
  // The setting changes while the English pages are up; they keep their text until the next
  // arrival.
  a.state().settings.language = Language::Spanish;
  EXPECT_EQ(a.el("readingtitle").text, a.texts(Language::English).ui("results.page1.title"));
  a.arriveAgain();
  EXPECT_EQ(a.app().flow.label(), "resultados");
  EXPECT_EQ(a.el("screen1e.readingtitle").text, a.texts(Language::Spanish).ui("results.page1.title"));
  // The English strip has to be gone and not just hidden, and the Spanish copy gets a page entry
  // of its own, starting at 2.
  EXPECT_FALSE(a.exists("screenguide"));
  EXPECT_EQ(a.state().page[1], 2);
}

}  // namespace
}  // namespace md
