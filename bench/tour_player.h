#pragma once
// A replay script played as a window plays it: a frame after every display tick and after
// every other command; a screenshot line calls `shot` with its file name, if given.
#include <functional>
#include <sstream>
#include <string>

#include "testkit/driver.h"

namespace md::bench {

inline bool playFrames(Driver& d, const std::string& script, const std::function<void()>& frame, std::string& why,
                       const std::function<void(const std::string&)>& shot = {}) {
  std::istringstream lines(script);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    std::istringstream words(line);
    std::string cmd;
    long ticks = 0;
    words >> cmd;
    if (cmd == "shot") {
      std::string file;
      if (shot && words >> file) shot(file);
      continue;
    }
    if (cmd.empty() || cmd[0] == '#') continue;
    if (cmd == "tick" && words >> ticks) {
      for (long i = 0; i < ticks && !d.quit(); ++i) {
        d.tick();
        frame();
      }
      continue;
    }
    if (!d.run(line, why)) {
      why = "line " + std::to_string(n) + ": " + why;
      return false;
    }
    frame();
  }
  return true;
}

}  // namespace md::bench
