/*
 * Replays a complete two-person entry in a single run, using the Driver directly so that its JSON
 * output can be read. Commands such as dump and inspect append a record to a list, and each check
 * reads the newest one.
 */
#include <gtest/gtest.h>

#include "entry_fixture.h"

namespace md {
namespace {

// Both people entered through the screen as a user would, then the calculation started.
TEST(EntryReplay, TwoPeopleEnteredAndTheCalculationStarted) {
  std::vector<nlohmann::ordered_json> out;
  Driver d(DriverOptions{}, [&out](const nlohmann::ordered_json& j) { out.push_back(j); });
  auto run = [&](const std::string& script) {
    std::string error;
    ASSERT_TRUE(d.runScript(script, error)) << error;
  };
  // Needs at least one record, so a dump or inspect has to come last in the script before it.
  auto last = [&] { return out.back(); };

  run("tick 77\n"
      "tap @name1\n"
      "type ana lopez\n"
      "key enter\n"
      "turn @meses_mc -100\n"
      "tap @targetdias\n"
      "tap @yeartarget\n"
      "dump\n");
  nlohmann::ordered_json s = last()["state"];
  EXPECT_EQ(s["NombreStored1"], "ANA LOPEZ");
  // A turn of -100 passes three sectors of 30 degrees, January to April; the 10 degrees left over
  // are too few for a fourth.
  EXPECT_EQ(s["MesNumber"], 4);
  EXPECT_EQ(s["MesName"], "APRIL");
  EXPECT_EQ(s["HaTocadoAno1"], true);
  EXPECT_EQ(s["Readypalcalculo"], false);
  run("inspect @date1\n");
  EXPECT_EQ(last()["text"], "APRIL 1, 2000");

  run("tap @boton2\n"
      "tap @name2\n"
      "type juan perez\n"
      "key enter\n"
      "turn @meses_mc2 100\n"
      "tap @targetdias\n"
      "tap @yeartarget\n"
      "inspect @boton3\n");
  // No tap on the month target was needed for either person: turning the dial counts as touching
  // it.
  EXPECT_EQ(last()["look"], "red1");
  run("inspect @date2\n");
  EXPECT_EQ(last()["text"], "OCTOBER 1, 2000");
  run("tap @boton3\ndump\n");
  EXPECT_EQ(last()["label"], "calculo");
  s = last()["state"];
  EXPECT_EQ(s["MesNumber2"], 10);
  EXPECT_EQ(s["Readypalcalculo"], true);
}

}  // namespace
}  // namespace md
