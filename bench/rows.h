#pragma once
// The table that `./dev bench` prints: every benchmark is registered together with the row
// it fills, what it is compared with and the goal it must meet.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace md::bench {

enum class Compare {
  Budget,  // a time against a fixed budget
  Floor,   // a time against another benchmark's time, measured in the same run
  Count,   // counters of the benchmark against nothing: only the goal matters
};

enum class GoalKind { BelowMs, WithinRatio, AtMost };

struct Goal {
  GoalKind kind = GoalKind::BelowMs;
  double value = 0;
};

struct Row {
  std::string benchmark;  // the registered name, e.g. "tick/idle-entry"
  std::string title;      // the row as printed; empty for a benchmark that only serves as a floor
  Compare compare = Compare::Budget;
  double budgetMs = 0;     // Budget
  std::string floor;       // Floor: the benchmark it is divided by
  std::string floorTitle;  // Floor: how that benchmark is printed
  std::vector<std::string> counters;  // Count: the counters printed, each held to the goal
  Goal goal;
};

// The kinds of row, made whole so that no field is left to chance.
inline Row budgetRow(std::string benchmark, std::string title, double budgetMs, double goalMs) {
  Row r;
  r.benchmark = std::move(benchmark);
  r.title = std::move(title);
  r.budgetMs = budgetMs;
  r.goal = {GoalKind::BelowMs, goalMs};
  return r;
}
inline Row floorRow(std::string benchmark, std::string title, std::string floor, std::string floorTitle, Goal goal) {
  Row r;
  r.benchmark = std::move(benchmark);
  r.title = std::move(title);
  r.compare = Compare::Floor;
  r.floor = std::move(floor);
  r.floorTitle = std::move(floorTitle);
  r.goal = goal;
  return r;
}
inline Row countRow(std::string benchmark, std::string title, std::vector<std::string> counters, double atMost) {
  Row r;
  r.benchmark = std::move(benchmark);
  r.title = std::move(title);
  r.compare = Compare::Count;
  r.counters = std::move(counters);
  r.goal = {GoalKind::AtMost, atMost};
  return r;
}
// A benchmark that is no row of its own, only another row's floor.
inline Row floorOnly(std::string benchmark) {
  Row r;
  r.benchmark = std::move(benchmark);
  return r;
}

// Registers `fn` under row.benchmark and remembers the row; returns the benchmark to tune.
benchmark::internal::Benchmark* addRow(Row row, std::function<void(benchmark::State&)> fn);
const std::vector<Row>& rows();

// The frame budget of 60 Hz and the app's tick budget at 30 ticks a second.
inline constexpr double kFrameBudgetMs = 1000.0 / 60;
inline constexpr double kTickBudgetMs = 1000.0 / 30;

// The message of a row whose screen is not there yet, as the table prints it.
inline constexpr const char* kNotBuilt = "n/a (screen not built)";

// Each group of benchmarks registers itself from here (called once by main).
void registerTickBenchmarks();
void registerDrawBenchmarks();
void registerCardBenchmarks();
void registerTourBenchmarks();
void registerHintBenchmarks();
void registerSoundBenchmarks();

}  // namespace md::bench
