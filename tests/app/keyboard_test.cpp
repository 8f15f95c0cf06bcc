// The keyboard plays the app through the same handlers a finger does: what it leaves in the
// state is what a touch would, the sliders wrap and step as the dials and the drum do, and
// the focus moves through the controls in order with a ring drawn round the one it is on.
#include <fstream>
#include <sstream>

#include "tests/app/test_driver.h"

namespace md {
namespace {

using testing::run;

std::vector<nlohmann::ordered_json> dumpsOf(const std::string& scriptFile, const std::string& language) {
  std::ifstream in(std::string(MATCHDIAL_SOURCE_DIR) + "/tests/replay/" + scriptFile);
  std::string script, line;
  // The screenshots are the browser tests' business.
  while (std::getline(in, line))
    if (!line.starts_with("shot ")) script += line + "\n";
  std::vector<nlohmann::ordered_json> dumps;
  DriverOptions options;
  options.language = language;
  Driver d(options, [&](const nlohmann::ordered_json& j) {
    if (j.value("cmd", "") == "dump") dumps.push_back(j);
  });
  std::string error;
  EXPECT_TRUE(d.runScript(script, error)) << scriptFile << ": " << error;
  return dumps;
}

TEST(Keyboard, TheWorkedExampleByKeysEndsAsByTouch) {
  for (const char* language : {"en", "es"}) {
    const auto touch = dumpsOf("worked_example.txt", language);
    const auto keys = dumpsOf("worked_example_keys.txt", language);
    ASSERT_GE(touch.size(), 2u);
    ASSERT_EQ(keys.size(), 2u);
    // Both people entered, then the results after the reveal.
    EXPECT_EQ(keys[0], touch[0]) << language;
    EXPECT_EQ(keys[1], touch[1]) << language;
    EXPECT_EQ(keys[1]["state"]["calculoscorefinal"], 54) << language;
  }
}

std::string repeated(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line + "\n";
  return out;
}

TEST(Keyboard, SlidersStepWrapAndSnapAsTheControlsDo) {
  struct Case {
    int tabs;  // from the name field: 1 month, 2 day, 3 year
    const char* key;
    int presses;
    const char* field;
    long long expected;
  };
  const Case cases[] = {
      {1, "up", 2, "MesNumber", 3},       {1, "up", 11, "MesNumber", 12},
      {1, "up", 12, "MesNumber", 1},      {1, "down", 1, "MesNumber", 12},  // December, then January
      {1, "pagedown", 3, "MesNumber", 10}, {1, "left", 1, "MesNumber", 12},
      {2, "right", 6, "DiaNumber", 7},    {2, "down", 1, "DiaNumber", 31},
      {2, "up", 31, "DiaNumber", 1},      {2, "pageup", 40, "DiaNumber", 10},
      {3, "up", 3, "YearNumber", 2003},   {3, "down", 10, "YearNumber", 1990},
      {3, "pagedown", 2001, "YearNumber", -1},  // the drum has no end
      {3, "right", 8001, "YearNumber", 10001},
  };
  for (const Case& c : cases) {
    std::vector<nlohmann::ordered_json> out;
    Driver d(DriverOptions{}, [&](const nlohmann::ordered_json& j) { out.push_back(j); });
    run(d, "tick 90\nkey tab\nkey enter\n" + repeated("key tab", c.tabs) + repeated(std::string("key ") + c.key, c.presses) +
               "dump\n");
    const auto& s = out.back()["state"];
    const std::string what = std::string(c.field) + " after " + std::to_string(c.presses) + " " + c.key;
    EXPECT_EQ(s[c.field], c.expected) << what;
    EXPECT_EQ(s["CurrentDial"], "") << what;  // let go, as a finger lifts
    const bool month = std::string(c.field) == "MesNumber", day = std::string(c.field) == "DiaNumber";
    EXPECT_EQ(s["HaTocadoMes1"], month) << what;
    EXPECT_EQ(s["HaTocadoDia1"], day) << what;
    EXPECT_EQ(s["HaTocadoAno1"], !month && !day) << what;
    // A dial rests on its sector's snap, as after a touch.
    static const char* const kMonths[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                          "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    if (month) {
      EXPECT_EQ(s["MesName"], kMonths[c.expected - 1]) << what;
    }
  }
}

TEST(Keyboard, TheWheelMovesTheControlUnderThePointer) {
  struct Case {
    const char* script;
    const char* field;
    nlohmann::ordered_json expected;
  };
  const Case cases[] = {
      {"wheel 240 1208 2", "MesNumber", 3},
      {"wheel 240 1208 -1", "MesNumber", 12},
      {"wheel 720 1208 -7", "DiaNumber", 25},
      {"wheel 480 1460 -3", "YearNumber", 1997},
      {"wheel 480 1460 0.2", "HaTocadoAno1", false},  // no whole notch
      {"wheel 480 300 5", "HaTocadoMes1", false},     // over nothing that moves
      {"wheel 480 1460 1e300", "YearNumber", 2010},   // one event moves ten at most
  };
  for (const Case& c : cases) {
    std::vector<nlohmann::ordered_json> out;
    Driver d(DriverOptions{}, [&](const nlohmann::ordered_json& j) { out.push_back(j); });
    run(d, std::string("tick 90\n") + c.script + "\ndump\n");
    EXPECT_EQ(out.back()["state"][c.field], c.expected) << c.script;
  }
}

nlohmann::ordered_json lastOf(const std::vector<nlohmann::ordered_json>& out, const std::string& cmd) {
  for (auto it = out.rbegin(); it != out.rend(); ++it)
    if (it->value("cmd", "") == cmd) return *it;
  return {};
}

TEST(Keyboard, TabMovesThroughTheControlsInOrderWithARing) {
  std::vector<nlohmann::ordered_json> out;
  Driver d(DriverOptions{}, [&](const nlohmann::ordered_json& j) { out.push_back(j); });
  run(d, "tick 90\n");
  const std::vector<std::string> order = {"name1", "meses_mc", "dias_mc", "year_cover",
                                          "boton1", "boton2", "boton3", "menubut"};
  for (std::size_t i = 0; i <= order.size(); ++i) {
    run(d, "key tab\nsemantics\ninspect @focusring\n");
    const std::string& want = order[i % order.size()];
    EXPECT_EQ(lastOf(out, "semantics")["focus"], want) << i;
    // The ring stands round the focused control's box.
    const auto ring = lastOf(out, "inspect");
    EXPECT_EQ(ring["visible"], true);
    Element* e = d.app().stage.find(want);
    ASSERT_NE(e, nullptr);
    const Element::Box b = e->stageBounds();
    Element* top = d.app().stage.find("focusring.top");
    ASSERT_NE(top, nullptr);
    const Element::Box t = top->stageBounds();
    EXPECT_LT(t.left, b.left) << want;
    EXPECT_GT(t.right, b.right) << want;
    EXPECT_LT(t.bottom, b.top) << want;
    if (want == "name1") run(d, "key enter\n");  // closes the field's keyboard, as it came
  }
  // The loop ended back on the name field; Shift+Tab goes the other way round.
  run(d, "key shift-tab\nsemantics\n");
  EXPECT_EQ(lastOf(out, "semantics")["focus"], "menubut");
  run(d, "key shift-tab\nsemantics\n");
  EXPECT_EQ(lastOf(out, "semantics")["focus"], "boton3");
  // A finger takes over: the ring goes.
  run(d, "tap 480 300\nsemantics\ninspect @focusring\n");
  EXPECT_EQ(lastOf(out, "semantics")["focus"], "");
  EXPECT_EQ(lastOf(out, "inspect")["visible"], false);
}

TEST(Keyboard, FocusingTheNameFieldRunsTheFocusInATapDoes) {
  std::vector<nlohmann::ordered_json> out;
  Driver d(DriverOptions{}, [&](const nlohmann::ordered_json& j) { out.push_back(j); });
  run(d, "tick 90\ntap @name1\ntype ROSA VEGA\nkey enter\nturn @meses_mc -60\n");
  run(d, "inspect @date1\n");
  EXPECT_EQ(lastOf(out, "inspect")["text"], "MARCH 1, 2000");
  // The name is typed anew, the date line cleared, as at a tap on the field.
  run(d, "key tab\ninspect @date1\n");
  EXPECT_EQ(lastOf(out, "inspect")["text"], "");
  run(d, "inspect @name1\n");
  EXPECT_EQ(lastOf(out, "inspect")["text"], "");
  EXPECT_EQ(d.app().stage.focusedInput(), d.app().stage.find("name1"));
  // Tab on leaves the field as a tap elsewhere does: the name typed is stored.
  run(d, "type ANA LOPEZ\nkey tab\ndump\n");
  EXPECT_EQ(d.app().stage.focusedInput(), nullptr);
  EXPECT_EQ(lastOf(out, "dump")["state"]["NombreStored1"], "ANA LOPEZ");

  // A field a finger opened: Tab goes on from it, keeping what was typed in view.
  run(d, "tap @name1\ntype EVA ROS\nkey tab\nsemantics\ninspect @name1\n");
  EXPECT_EQ(lastOf(out, "semantics")["focus"], "meses_mc");
  EXPECT_EQ(lastOf(out, "inspect")["text"], "EVA ROS");
  EXPECT_EQ(d.app().stage.focusedInput(), nullptr);
}

TEST(Keyboard, EnterAndSpaceActivateAndBackStaysAsItWas) {
  struct Case {
    const char* keys;
    const char* label;  // the flow's step afterwards
  };
  const Case cases[] = {
      {"", "first"},
      {"key tab\nkey tab\nkey tab\nkey tab\nkey tab\nkey tab\nkey tab\nkey tab\nkey space\ntick 60\n", "mainmenu"},
      {"key shift-tab\nkey enter\ntick 60\n", "mainmenu"},
      {"key enter\nkey space\n", "first"},  // no control has the focus: nothing to press
  };
  for (const Case& c : cases) {
    std::vector<nlohmann::ordered_json> out;
    Driver d(DriverOptions{}, [&](const nlohmann::ordered_json& j) { out.push_back(j); });
    run(d, std::string("tick 90\n") + c.keys + "dump\n");
    EXPECT_EQ(lastOf(out, "dump")["label"], c.label) << c.keys;
  }
  // Back with a control focused does what Back did without, on the main screen and in the menu.
  auto afterBack = [](const std::string& before) {
    std::vector<nlohmann::ordered_json> out;
    Driver d(DriverOptions{}, [&](const nlohmann::ordered_json& j) { out.push_back(j); });
    run(d, "tick 90\n" + before + "key back\ntick 40\ndump\n");
    const nlohmann::ordered_json dump = lastOf(out, "dump");
    return std::make_tuple(dump["label"], dump["offset"], d.quit());
  };
  EXPECT_EQ(afterBack("key tab\nkey enter\nkey tab\n"), afterBack(""));
  EXPECT_EQ(afterBack("tap @menubut\ntick 60\nkey tab\n"), afterBack("tap @menubut\ntick 60\n"));
}

}  // namespace
}  // namespace md
