// The in-process benchmarks, printed as the rows of the performance table: one line per row,
// tab-separated: row, figure, what it is set against, ratio, goal, verdict, command.
//   matchdial_bench [--benchmark_filter=REGEX] [other Google Benchmark options]
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/rows.h"

namespace md::bench {
namespace {

std::vector<Row>& rowTable() {
  static std::vector<Row> table;
  return table;
}

struct Result {
  bool ok = false;
  std::string error;
  double ms = 0;  // real time per iteration
  std::map<std::string, double> counters;
  bool fromMedian = false;
};

// Keeps each benchmark's figure for the table instead of printing Google Benchmark's own.
class Collector : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions the median stands for them all; without, the one run does.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      Result& r = results[run.run_name.function_name];
      if (r.fromMedian && !median) continue;
      r.fromMedian = median;
      r.ok = !run.error_occurred;
      r.error = run.error_message;
      r.ms = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
      for (const auto& [name, counter] : run.counters) r.counters[name] = counter.value;
    }
  }
  std::map<std::string, Result> results;
};

std::string format(const char* pattern, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, v);
  return buf;
}

// Enough digits to see a tick of microseconds and a frame of milliseconds alike.
std::string milliseconds(double ms) {
  return format(ms < 0.1 ? "%.4f ms" : ms < 10 ? "%.2f ms" : "%.1f ms", ms);
}

std::string ratio(double r) { return format(r < 0.001 ? "%.6fx" : r < 0.1 ? "%.4fx" : "%.2fx", r); }

std::string goalText(const Goal& g) {
  switch (g.kind) {
    case GoalKind::BelowMs: return "< " + milliseconds(g.value);
    case GoalKind::WithinRatio: return "<= " + format("%gx", g.value) + " floor";
    case GoalKind::AtMost: return "<= " + format("%g", g.value);
  }
  return "";
}

bool meets(const Goal& g, double figure, double ratioValue) {
  switch (g.kind) {
    case GoalKind::BelowMs: return figure < g.value;
    case GoalKind::WithinRatio: return ratioValue <= g.value;
    case GoalKind::AtMost: return figure <= g.value;
  }
  return false;
}

struct Line {
  std::string figure, against = "-", ratioText = "-", goal, verdict = "-";
};

Line lineFor(const Row& row, const Result& r, const std::map<std::string, Result>& all) {
  Line l;
  l.goal = goalText(row.goal);
  if (!r.ok) {
    l.figure = r.error == kNotBuilt ? r.error : "error: " + r.error;
    return l;
  }
  double figure = r.ms, against = 0;
  switch (row.compare) {
    case Compare::Budget:
      against = row.budgetMs;
      l.against = milliseconds(against) + " budget";
      l.figure = milliseconds(figure);
      break;
    case Compare::Floor: {
      auto f = all.find(row.floor);
      l.figure = milliseconds(figure);
      if (f == all.end() || !f->second.ok) {
        l.against = "n/a (floor not measured)";
        return l;
      }
      against = f->second.ms;
      l.against = milliseconds(against) + " " + row.floorTitle;
      break;
    }
    case Compare::Count: {
      bool met = true;
      for (const std::string& name : row.counters) {
        auto c = r.counters.find(name);
        const double v = c == r.counters.end() ? -1 : c->second;
        met = met && v >= 0 && meets(row.goal, v, 0);
        l.figure += (l.figure.empty() ? "" : ", ") + format("%g ", v) + name;
      }
      if (row.counters.size() > 1) l.goal += " each";
      l.verdict = met ? "ok" : "MISSED";
      return l;
    }
  }
  if (auto rast = r.counters.find("rasterised"); rast != r.counters.end() && rast->second > 0)
    l.figure += format(" (rasterised %g times while warm)", rast->second);
  const double ratioValue = against > 0 ? figure / against : 0;
  if (against > 0) l.ratioText = ratio(ratioValue);
  l.verdict = meets(row.goal, figure, ratioValue) ? "ok" : "MISSED";
  return l;
}

}  // namespace

benchmark::internal::Benchmark* addRow(Row row, std::function<void(benchmark::State&)> fn) {
  benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(row.benchmark.c_str(), std::move(fn));
  rowTable().push_back(std::move(row));
  return b->Unit(benchmark::kMicrosecond);
}

const std::vector<Row>& rows() { return rowTable(); }

}  // namespace md::bench

int main(int argc, char** argv) {
  using namespace md::bench;
  registerTickBenchmarks();
  registerDrawBenchmarks();
  registerCardBenchmarks();
  registerTourBenchmarks();
  registerHintBenchmarks();
  registerSoundBenchmarks();
  // Three repetitions and their median, unless asked otherwise: other work on the machine
  // then moves a figure less.
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=3";
  bool given = false;
  for (int i = 1; i < argc; ++i) given = given || std::string_view(argv[i]).starts_with("--benchmark_repetitions");
  if (!given) args.push_back(repetitions.data());
  args.push_back(nullptr);
  argc = static_cast<int>(args.size()) - 1;
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  for (const Row& row : rows()) {
    auto r = collector.results.find(row.benchmark);
    if (row.title.empty() || r == collector.results.end()) continue;
    const Line l = lineFor(row, r->second, collector.results);
    // The benchmark with any suffix Google Benchmark adds ("/iterations:1"); a row with a
    // floor needs the floor's benchmark in the same run, and they share their group.
    std::string filter = "^" + row.benchmark + "(/.*)?$";
    if (!row.floor.empty()) filter = "^" + row.benchmark.substr(0, row.benchmark.find('/') + 1);
    std::printf("%s\t%s\t%s\t%s\t%s\t%s\t%s --benchmark_filter='%s'\n", row.title.c_str(), l.figure.c_str(),
                l.against.c_str(), l.ratioText.c_str(), l.goal.c_str(), l.verdict.c_str(), argv[0], filter.c_str());
  }
  benchmark::Shutdown();
  return 0;
}
