// The description a screen reader gets: what each screen offers, in the language in force,
// the words that are only heard, and a generation that moves only when something changes.
#include <algorithm>
#include <set>

#include "tests/app/test_driver.h"

namespace md {
namespace {

using testing::run;

// One app in one language, with the records its driver emits kept in order. out is declared before
// d so that it exists before the driver is built and outlives it. The callback holds this, so a
// Session must stay where it was made and not be copied or moved.
struct Session {
  std::vector<nlohmann::ordered_json> out;
  Driver d;
  // A static function, because the options have to be complete in the initialiser list, before the
  // body of the constructor runs.
  static DriverOptions in(const std::string& language) {
    DriverOptions o;
    o.language = language;
    return o;
  }
  explicit Session(const std::string& language = "en")
      : d(in(language), [this](const nlohmann::ordered_json& j) { out.push_back(j); }) {}
  nlohmann::ordered_json semantics() {
    run(d, "semantics\n");
    // The command just run emitted its record last, so the back of out is the description asked
    // for.
    return out.back();
  }
};

// Returns a pointer into s, or nullptr when no node has the id. The description must outlive the
// pointer, which is why the tests keep it in a variable instead of passing a temporary.
const nlohmann::ordered_json* node(const nlohmann::ordered_json& s, const std::string& id) {
  for (const auto& n : s["nodes"])
    if (n["id"] == id) return &n;
  return nullptr;
}

// Enters both people in full. A month is 30 degrees, so -60 goes from January on to March and +60
// back to November. A day is about 11.61 degrees, so 81.29 goes back seven days, from 1 round to
// 25. The drum loses a year for each 60 dragged down, so 720 gives 2000 - 12 = 1988.
const char* const kBothPeople =
    "tick 90\ntap @name1\ntype ROSA VEGA\nkey enter\nturn @meses_mc -60\nturn @dias_mc -69.68\n"
    "drag @yeartarget 0 600 10\ntap @boton2\ntap @name2\ntype TOMAS LUNA\nkey enter\n"
    "turn @meses_mc2 60\nturn @dias_mc2 81.29\ndrag @year_cover2.yeartarget 0 720 12\n";

TEST(Semantics, EachPersonsControlsWithTheirRolesLabelsAndValues) {
  struct Row {
    const char* language;
    const char* id;
    const char* role;
    const char* label;
    const char* valueText;
  };
  const Row rows[] = {
      {"en", "name2", "textfield", "Person 2: name", "TOMAS LUNA"},
      {"en", "meses_mc2", "slider", "Person 2: birth month", "NOVEMBER"},
      {"en", "dias_mc2", "slider", "Person 2: birth day", "25"},
      {"en", "year_cover2", "slider", "Person 2: birth year", "1988"},
      {"es", "name2", "textfield", "Persona 2: nombre", "TOMAS LUNA"},
      {"es", "meses_mc2", "slider", "Persona 2: mes de nacimiento", "NOVIEMBRE"},
      {"es", "year_cover2", "slider", "Persona 2: año de nacimiento", "1988"},
  };
  for (const Row& r : rows) {
    Session s(r.language);
    run(s.d, kBothPeople);
    const auto sem = s.semantics();
    const auto* n = node(sem, r.id);
    ASSERT_NE(n, nullptr) << r.id;
    EXPECT_EQ((*n)["role"], r.role) << r.id;
    EXPECT_EQ((*n)["label"], r.label) << r.id;
    EXPECT_EQ((*n)["valueText"], r.valueText) << r.id;
    // Only the person in view is there; its button is the current one.
    EXPECT_EQ(node(sem, "name1"), nullptr);
    EXPECT_EQ((*node(sem, "boton2"))["current"], true);
    EXPECT_EQ((*node(sem, "boton1"))["current"], false);
  }
  Session s;
  run(s.d, kBothPeople);
  const auto sem = s.semantics();
  EXPECT_EQ((*node(sem, "meses_mc2"))["value"], 11);
  EXPECT_EQ((*node(sem, "meses_mc2"))["max"], 12);
  EXPECT_EQ((*node(sem, "year_cover2"))["max"], nullptr);  // the drum has no end
}

TEST(Semantics, TheGenerationMovesOnlyOnAChange) {
  Session s;
  run(s.d, "tick 90\n");
  const auto first = s.semantics()["generation"];
  run(s.d, "tick 60\n");
  // Asked twice: neither 60 idle ticks nor the asking itself may move the generation.
  EXPECT_EQ(s.semantics()["generation"], first);
  EXPECT_EQ(s.semantics()["generation"], first);
  run(s.d, "turn @meses_mc -60\n");
  EXPECT_GT(s.semantics()["generation"], first);
}

TEST(Semantics, AFailedCheckIsHeardAsTheMissingItem) {
  struct Case {
    const char* language;
    const char* before;
    const char* heard;
  };
  // The English cases each fill in one item more than the one before, so the check stops one item
  // later: name, surname, day, month, year. With day and month both missing it is the day that is
  // heard, so the day is checked first.
  const Case cases[] = {
      {"en", "", "Person 1: name"},
      {"en", "tap @name1\ntype ROSA\nkey enter\n", "Person 1: first and last name"},
      {"en", "tap @name1\ntype ROSA VEGA\nkey enter\n", "Person 1: birth day"},
      {"en", "tap @name1\ntype ROSA VEGA\nkey enter\ntap @targetdias\n", "Person 1: birth month"},
      {"en", "tap @name1\ntype ROSA VEGA\nkey enter\ntap @targetdias\ntap @targetmeses\n", "Person 1: birth year"},
      {"es", "", "Persona 1: nombre"},
      {"es", "tap @name1\ntype ROSA VEGA\nkey enter\ntap @targetdias\n", "Persona 1: mes de nacimiento"},
  };
  for (const Case& c : cases) {
    Session s(c.language);
    // The tap on boton2 asks to go on to the second person, which sets off the check of the first
    // one's entries.
    run(s.d, std::string("tick 90\n") + c.before + "tap @boton2\n");
    const auto sem = s.semantics();
    EXPECT_EQ(sem["announcement"]["text"], c.heard) << c.before;
    EXPECT_GT(sem["announcement"]["serial"], 0) << c.before;
  }
  // Person 2's items are person 2's.
  Session s;
  // Person 1 is complete, so boton2 lets the second person in, and boton3 then stops at that
  // person's first missing item.
  run(s.d, "tick 90\ntap @name1\ntype ROSA VEGA\nkey enter\ntap @targetdias\ntap @targetmeses\n"
         "tap @yeartarget\ntap @boton2\ntap @boton3\n");
  EXPECT_EQ(s.semantics()["announcement"]["text"], "Person 2: name");
}

TEST(Semantics, TheResultsReadAsTextAndTheirPagesAsAList) {
  Session s;
  // 200 ticks outlast the reveal, so the description is taken from the results and not on the way
  // to them.
  run(s.d, std::string(kBothPeople) + "tap @boton3\ntick 200\n");
  auto sem = s.semantics();
  // The reveal ended on the score, heard once.
  EXPECT_EQ(sem["announcement"]["text"], "Score: 54%");
  EXPECT_EQ((*node(sem, "score"))["label"], "Score: 54%");
  EXPECT_EQ((*node(sem, "namelines1"))["label"], "ROSA VEGA");
  std::vector<std::string> pages;
  // A star marks the current page, so the one comparison below covers the titles, their order and
  // the page in view, which is the second when the results open.
  for (const auto& n : sem["nodes"])
    if (n["role"] == "page") pages.push_back(n["label"].get<std::string>() + (n["current"] == true ? "*" : ""));
  EXPECT_EQ(pages, (std::vector<std::string>{"YOUR SIGNS TOGETHER", "NUMEROLOGY & TRAITS*", "LIKES & DISLIKES",
                                             "SIGNS AT A GLANCE"}));
  EXPECT_NE(node(sem, "botonshare"), nullptr);
  EXPECT_EQ((*node(sem, "botonshare"))["label"], "SHARE");

  // Activating page 1 brings it, as the side tap does, and its reading is read.
  run(s.d, "tick 10\n");
  ASSERT_TRUE(s.d.app().access.act("screen1", SemanticAction::Activate));
  run(s.d, "tick 10\ndump\n");
  sem = s.semantics();
  EXPECT_EQ(sem["announcement"]["text"], "YOUR SIGNS TOGETHER");
  // The reading may be spread over several nodes whose ids share a prefix, so their labels are
  // joined before the search. The names are looked for as Rosa and Tomas, not in the capitals they
  // were typed in.
  std::string reading;
  for (const auto& n : sem["nodes"])
    if (n["id"].get<std::string>().starts_with("screen1.text")) reading += n["label"].get<std::string>() + " ";
  EXPECT_NE(reading.find("Rosa"), std::string::npos) << reading;
  EXPECT_NE(reading.find("Tomas"), std::string::npos) << reading;
  // The arrows move through the list from the page focused, wrapping, and the focus follows.
  s.d.app().access.focus("screen1");
  run(s.d, "key left\nsemantics\n");
  // Left from page 1 wraps to page 4. The two steps right that follow go to 1 and then to 2, the
  // number GuideScreen must hold at the end.
  EXPECT_EQ(s.out.back()["focus"], "screen4");
  EXPECT_EQ(s.out.back()["announcement"]["text"], "SIGNS AT A GLANCE");
  run(s.d, "key right\nkey right\ndump\n");
  int guide = -1;
  // Searched from the end because an earlier dump is in out as well. If none were found, guide
  // would stay -1, which is no page, and the check would fail.
  for (auto it = s.out.rbegin(); it != s.out.rend(); ++it)
    if (it->value("cmd", "") == "dump") {
      guide = (*it)["state"]["GuideScreen"].get<int>();
      break;
    }
  EXPECT_EQ(guide, 2);
}

TEST(Semantics, TheMenuAndItsScreensOfferTheirButtonsByName) {
  struct Case {
    const char* language;
    const char* open;  // after the menu has opened
    std::vector<std::pair<std::string, std::string>> buttons;  // id and label, in order
  };
  const Case cases[] = {
      {"en", "", {{"botonmenu1", "INSTRUCTIONS"}, {"botonmenu5", "CLOSE MENU"}, {"gobackhome2", "HOME"}}},
      {"en", "tap @botonmenu1\ntick 5\n", {{"leftstep", "Previous"}, {"rightstep", "Next"}, {"gobackmenu", "BACK"}}},
      {"es", "tap @botonmenu1\ntick 5\n", {{"leftstep", "Anterior"}, {"rightstep", "Siguiente"}}},
      {"en", "tap @botonmenu3\ntick 5\n", {{"color1", "RED"}, {"color6", "GOLD"}, {"gobackmenu", "BACK"}}},
      {"en", "tap @botonmenu4\ntick 5\n", {{"buteng", "ENGLISH"}, {"butsound", "SOUND"}}},
  };
  for (const Case& c : cases) {
    Session s(c.language);
    // 60 ticks are well beyond the 18 the menu takes to open, so the taps in open meet a menu that
    // is ready for them.
    run(s.d, std::string("tick 90\ntap @menubut\ntick 60\n") + c.open);
    const auto sem = s.semantics();
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& n : sem["nodes"])
      if (n["role"] == "button") found.emplace_back(n["id"], n["label"]);
    // Each pair is looked up by itself, so further buttons in the description do not fail a case.
    for (const auto& b : c.buttons)
      EXPECT_NE(std::find(found.begin(), found.end(), b), found.end()) << c.open << " " << b.first;
    // Every button has a name, and each id is one control's.
    std::set<std::string> ids;
    for (const auto& n : sem["nodes"]) {
      EXPECT_FALSE(n["label"].get<std::string>().empty()) << n["id"];
      // insert gives false in second for an id already in the set, so a duplicate fails here.
      // Nodes of every role are checked, not just the buttons.
      EXPECT_TRUE(ids.insert(n["id"]).second) << n["id"];
    }
  }
}

TEST(Semantics, ReplayRefusesBadKeyboardLines) {
  // In turn: a number short, a word in place of a number, an argument too many, an unknown key and
  // no key.
  const char* bad[] = {"wheel 1 2", "wheel a 2 3", "semantics now", "key escape", "key"};
  for (const char* line : bad) {
    Driver d(DriverOptions{}, nullptr);
    std::string error;
    // The line has to be refused and explained: an empty error would leave the writer of a script
    // without a reason.
    EXPECT_EQ(d.runLine(line, error), LineResult::Refused) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

}  // namespace
}  // namespace md
