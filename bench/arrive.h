#pragma once
// Every screen benchmark starts the same way: the app driven to its screen, or the
// benchmark marked as a row whose screen is not built.
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/rows.h"
#include "bench/screen_visits.h"

namespace md::bench {

inline std::unique_ptr<Driver> arrive(benchmark::State& state, const ScreenVisit& visit) {
  std::string why;
  std::unique_ptr<Driver> d = driveTo(visit, DriverOptions{}, why);
  if (!d) state.SkipWithError(kNotBuilt);
  return d;
}

inline std::unique_ptr<Driver> arrive(benchmark::State& state, const std::string& visit) {
  return arrive(state, *findVisit(visit));
}

}  // namespace md::bench
