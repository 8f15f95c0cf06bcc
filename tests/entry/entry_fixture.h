#pragma once
// The app on the main screen, driven as a user would, with every clip start recorded as
// "parent.name:from" so the two guianombre hints can be told apart.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testkit/driver.h"

namespace md::testing {

class EntryApp {
 public:
  explicit EntryApp(const std::string& language = "en") {
    DriverOptions o;
    o.language = language;
    driver = std::make_unique<Driver>(std::move(o), [](const nlohmann::ordered_json&) {});
    Stage& st = driver->app().stage;
    auto before = st.onPlay;
    st.onPlay = [this, before](const Element& e, const std::string& from) {
      plays.push_back((e.parent() ? e.parent()->name + "." : "") + e.name + ":" + from);
      if (before) before(e, from);
    };
    driver->tick(77);  // launch to the holding "first"
  }

  // Runs script lines; a bad line fails the test.
  void run(const std::string& script) {
    std::string error;
    EXPECT_TRUE(driver->runScript(script, error)) << error;
  }
  Element& el(const std::string& path) {
    Element* e = driver->app().stage.find(path);
    if (!e) ADD_FAILURE() << "no element " << path;
    static Element missing;
    return e ? *e : missing;
  }
  const PersonEntry& person(int p) { return driver->app().state.person[p]; }
  AppState& state() { return driver->app().state; }
  const std::string& label() { return driver->app().flow.label(); }
  std::vector<std::string> takePlays() { return std::exchange(plays, {}); }

  std::unique_ptr<Driver> driver;
  std::vector<std::string> plays;
};

// A person made complete through the screen: a full name and all three controls touched.
inline const std::string kPerson1Complete =
    "tap @name1\ntype ana lopez\nkey enter\ntap @targetdias\ntap @targetmeses\ntap @yeartarget\n";
inline const std::string kPerson2Complete =
    "tap @name2\ntype juan perez\nkey enter\ntap @targetdias\ntap @targetmeses\ntap @yeartarget\n";
// A touch that lands on no control.
inline const std::string kTapNowhere = "tap 40 1520\n";

}  // namespace md::testing
