#pragma once
// The screens the benchmarks visit, each as a replay script from launch and the proof that
// the script got there. A screen that is not built yet fails its proof, and its rows read
// "n/a" instead of measuring some other screen.
#include <memory>
#include <string>
#include <vector>

#include "testkit/driver.h"

namespace md::bench {

struct ScreenVisit {
  std::string name;
  std::string script;  // from launch to the screen at rest
  std::string label;   // the flow state the screen holds or plays
  std::string shown;   // an element of the screen that must show ("" for none)
  bool restsWhenIdle;  // false for the screens that animate by themselves
  int resultsPage = 0; // the results page that must be in view (0: not a results page)
};

inline const std::vector<ScreenVisit>& screenVisits() {
  // Both people entered through the controls, as the entry tests do.
  const std::string twoPeople =
      "tick 77\ntap @name1\ntype ana lopez\nkey enter\n"
      "turn @meses_mc -100\ntap @targetdias\ntap @yeartarget\n"
      "tap @boton2\ntap @name2\ntype juan perez\nkey enter\n"
      "turn @meses_mc2 100\ntap @targetdias\ntap @yeartarget\ntick 30\n";
  // The results arrive on page 2 with the swipe hint running; a page turn stops it.
  const std::string results = twoPeople + "tap @boton3\ntick 170\n";
  const std::string left = "tap @lateralizquierdo\ntick 40\n", right = "tap @lateralderecho\ntick 40\n";
  const std::string menu = "tick 77\ntap @menubut\ntick 40\n";
  auto menuScreen = [&](int n) -> ScreenVisit {
    static const char* const names[] = {"instructions", "score-info", "skins", "language"};
    const std::string state = "menuscreen" + std::to_string(n);
    return {names[n - 1], menu + "tap @botonmenu" + std::to_string(n) + "\ntick 40\n", state, state, true, 0};
  };
  static const std::vector<ScreenVisit> visits = {
      {"intro", "tick 10\n", "intro", "", false, 0},
      {"entry", "tick 107\n", "first", "name1", true, 0},
      {"entry-2", twoPeople, "second", "name2", true, 0},
      {"reveal", twoPeople + "tap @boton3\ntick 68\n", "calculo", "", false, 0},
      {"results-arrival", results, "results", "screenguide", false, 2},
      {"results-page1", results + right, "results", "screenguide", true, 1},
      {"results-page2", results + right + left, "results", "screenguide", true, 2},
      {"results-page3", results + left, "results", "screenguide", true, 3},
      {"results-page4", results + left + left, "results", "screenguide", true, 4},
      {"menu", menu, "mainmenu", "mainmenupanel", true, 0},
      menuScreen(1),
      menuScreen(2),
      menuScreen(3),
      menuScreen(4),
  };
  return visits;
}

inline const ScreenVisit* findVisit(const std::string& name) {
  for (const ScreenVisit& v : screenVisits())
    if (name == v.name) return &v;
  return nullptr;
}

// Whether the driver stands on the visit's screen now.
inline bool onScreen(Driver& d, const ScreenVisit& v) {
  if (d.app().flow.label() != v.label) return false;
  if (v.resultsPage != 0 && d.app().state.page[0] != v.resultsPage) return false;
  if (v.shown.empty()) return true;
  const Element* e = d.app().stage.find(v.shown);
  return e && e->shown();
}

// A fresh app driven to the screen, or null (with `why`) when it cannot get there.
inline std::unique_ptr<Driver> driveTo(const ScreenVisit& v, DriverOptions options, std::string& why) {
  auto d = std::make_unique<Driver>(std::move(options), nullptr);
  if (!d->runScript(v.script, why)) return nullptr;
  if (!onScreen(*d, v)) {
    why = "the script ends on '" + d->app().flow.label() + "', not on the " + v.name + " screen";
    return nullptr;
  }
  return d;
}

}  // namespace md::bench
