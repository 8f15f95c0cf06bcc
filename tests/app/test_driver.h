#pragma once
// A driver with every event collected, for the app's tests.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testkit/driver.h"

namespace md::testing {

struct Recorder {
  std::vector<nlohmann::ordered_json> events;
  EventSink sink() {
    return [this](const nlohmann::ordered_json& j) { events.push_back(j); };
  }
  int count(const std::string& event, const std::string& call = "") const {
    int n = 0;
    for (const auto& e : events)
      if (e.value("event", "") == event && (call.empty() || e.value("call", "") == call)) ++n;
    return n;
  }
};

// Runs script lines and fails the test on a bad one.
inline void run(Driver& d, const std::string& script) {
  std::string error;
  ASSERT_TRUE(d.runScript(script, error)) << error;
}

// A script of tests/replay without its screenshots.
inline std::string scriptWithoutShots(const std::string& name) {
  std::ifstream in(std::string(MATCHDIAL_SOURCE_DIR) + "/tests/replay/" + name);
  EXPECT_TRUE(in) << name;
  std::string script;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("shot ", 0) != 0) script += line + "\n";
  return script;
}

// Ticks from launch to the first holding "first".
inline constexpr int kTicksToFirst = 77;

}  // namespace md::testing
