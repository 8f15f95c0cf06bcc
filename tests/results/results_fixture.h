#pragma once
// The app held on the results screen after a real calculation run, with helpers to drag the
// strip, tap the side areas and count the page-turn effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "results/carousel.h"
#include "testkit/driver.h"
#include "tests/app/test_driver.h"

namespace md::testing {

struct Someone {
  std::string name;
  std::string monthName;
  int month, day;
  Year year;
};

inline const Someone kRosaVega{"ROSA VEGA", "MARCH", 3, 7, 1990};
inline const Someone kTomasLuna{"TOMAS LUNA", "NOVEMBER", 11, 25, 1988};

class ResultsApp {
 public:
  explicit ResultsApp(const std::string& language = "en", const Someone& p1 = kRosaVega,
                      const Someone& p2 = kTomasLuna, Painter* painter = nullptr) {
    DriverOptions o;
    o.language = language;
    o.painter = painter;
    driver = std::make_unique<Driver>(std::move(o), rec.sink());
    Stage& st = app().stage;
    st.onPlay = [this, before = st.onPlay](const Element& e, const std::string& from) {
      played.push_back(e.name);
      if (before) before(e, from);
    };
    driver->tick(kTicksToFirst);
    enter(0, p1);
    enter(1, p2);
    app().state.readyToCalculate = true;
    app().flow.goAndPlay(Step::Reveal);
    driver->tick(136);
  }

  App& app() { return driver->app(); }
  AppState& state() { return app().state; }
  const Texts& texts(Language lang) { return app().content().texts(lang); }
  int copy() const { return copyIndex(driver->app().state.settings.language); }
  std::string sfx() const { return copy() == 1 ? "2" : ""; }

  Element& el(const std::string& path) {
    Element* e = app().stage.find(path);
    if (!e) ADD_FAILURE() << "no element " << path;
    static Element missing;
    return e ? *e : missing;
  }
  bool exists(const std::string& path) { return app().stage.find(path) != nullptr; }

  int page() { return state().page[copy()].value_or(0); }
  double stripX() { return el("screenguide" + sfx()).x; }
  int flips() const { return plays("flipper"); }
  int plays(const std::string& name) const { return static_cast<int>(std::count(played.begin(), played.end(), name)); }

  // Steps to page n with taps on the left side area (each brings the next page).
  void goToPage(int n) {
    for (int guard = 0; page() != n && guard < 4; ++guard) tapLeft();
  }
  void tapLeft() { tapCentreOf("lateralizquierdo" + sfx()); }
  void tapRight() { tapCentreOf("lateralderecho" + sfx()); }
  void tapCentreOf(const std::string& name) {
    double x = 0, y = 0;
    std::string error;
    ASSERT_TRUE(driver->centreOf(name, x, y, error)) << error;
    driver->tap(x, y);
  }

  // A finger put down in the middle of the page, moved sideways by dx in `steps`, lifted.
  void drag(double dx, int steps = 1, double y = kPageMiddleY) {
    driver->down(kStartX, y);
    for (int k = 1; k <= steps; ++k) driver->move(kStartX + dx * k / steps, y);
    driver->up(kStartX + dx, y);
  }

  // Arrives again, as a new visit to the results would, after the state was changed.
  void arriveAgain() { app().flow.goAndHold(Step::Results); }

  static constexpr double kStartX = 480, kPageMiddleY = 944;

  Recorder rec;
  std::vector<std::string> played;  // the clips started, by element name
  std::unique_ptr<Driver> driver;

 private:
  void enter(int p, const Someone& who) {
    PersonEntry& e = app().state.person[p];
    e.name = who.name;
    e.month = who.month;
    e.monthText = who.monthName;
    e.day = who.day;
    e.year = who.year;
    e.monthTouched = e.dayTouched = e.yearTouched = true;
    e.hasBlank = who.name.find(' ') != std::string::npos;
  }
};

}  // namespace md::testing
