#pragma once
// The monkey: drives the real app core with pseudo-random touches, gestures, keys and text,
// relaunches it when it quits, and checks the app's invariants after every step. A run is
// repeatable from its seed.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"

namespace md {

struct MonkeyOptions {
  long events = 10'000;
  std::uint64_t seed = 1;
  SettingsStoreOpener* store = nullptr;  // null: in memory, kept across relaunches
  // A relaunch must read back every setting flushed before it. Off for a store that is
  // meant to fail (a read-only or full disk), where settings live for one run only.
  bool durableStore = true;
  std::size_t historyLength = 40;
  // Called with each new app before its first event; tests plant faults with it.
  std::function<void(App&)> onLaunch;
};

struct MonkeyFailure {
  long event = 0;   // the event (from 1) during which it broke
  long launch = 0;  // the launch (from 1) it broke in
  std::string invariant;               // "name: what is wrong"
  std::vector<std::string> lastSteps;  // as replay script lines, oldest first
};

struct MonkeyReport {
  std::uint64_t seed = 0;
  long events = 0;
  long launches = 0;
  long calculations = 0;
  long ticks = 0;
  std::map<std::string, long> arrivals;      // entries into each holding state
  std::set<std::string> statesReached;       // every flow state seen
  std::map<std::string, long> textsTyped;    // typed into a focused input, by kind
  std::optional<MonkeyFailure> failure;

  long badInputs() const;
};

MonkeyReport runMonkey(const MonkeyOptions& options);

// One line: events, launches, calculations, screens visited, states reached, inputs tried.
std::string monkeySummary(const MonkeyReport& report);
// The broken invariant with its seed, event, launch and the last steps; empty without one.
std::string monkeyFailureText(const MonkeyReport& report);

}  // namespace md
