#pragma once
// The app on the main screen with both people entered, and the reveal recorded one frame
// per step: what each control shows after every step of "calculo".
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testkit/driver.h"

namespace md::testing {

struct PersonDate {
  const char* name;
  int month, day;
  Year year;
};

inline const PersonDate kRosa{"ROSA VEGA", 3, 7, 1990};
inline const PersonDate kTomas{"TOMAS LUNA", 11, 25, 1988};

// What the reveal's controls show after one step.
struct Frame {
  std::string label;
  int offset = 0;
  bool holding = false;
  std::string drum;
  double needle = 0, monthDial = 0, dayDial = 0, goldGear = 0, mainGear = 0, complexGear = 0;
  bool scoreShown = false, percentShown = false;
  std::string score;
  std::array<bool, 4> bubbleShown{};
  std::array<std::string, 4> bubbleLook{};
  std::array<double, 4> bubbleOpacity{};
};

class RevealApp {
 public:
  RevealApp();

  // Fills both entries as the entry screens leave them, with person 2's dials turned to
  // their snapped angles, and holds in "first".
  void enter(const PersonDate& p1, const PersonDate& p2);
  // Moves into "calculo" (by tapping the calculate button, or as its handler does), then
  // records every step of it and the step after.
  void calculate(bool byButton = false);
  // The worked example typed, turned and dragged through the screen, up to the ready
  // calculate button.
  void enterThroughTheScreen();
  void run(const std::string& script);

  Frame frame() const;
  Element& el(const std::string& path);
  App& app() { return driver->app(); }

  std::unique_ptr<Driver> driver;
  std::vector<Frame> frames;  // frames[k]: after step k of "calculo"; frames[136]: the step after
  Frame before;               // just before the calculation
};

// The snap angle of a month or day, as the dial tables hold it.
double monthSnap(int month);
double daySnap(int day);

}  // namespace md::testing
