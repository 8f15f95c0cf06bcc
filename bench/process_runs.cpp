// Runs a command several times and reports its wall time (median and fastest) and its peak
// resident set, for the figures that only a whole process shows. One run first warms the
// file cache and is not counted. With --fresh DIR, DIR is emptied before every run, so each
// starts cold from a data folder it has never seen.
//   bench_process RUNS [--fresh DIR] COMMAND [ARGS...]
//   -> median_ms 12.34 min_ms 11.90 peak_kb 23456
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage = "usage: bench_process RUNS [--fresh DIR] COMMAND [ARGS...]\n";

struct RunResult {
  bool ok = false;
  double ms = 0;
  long peakKb = 0;
};

RunResult runOnce(char** argv) {
  RunResult r;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    // The command's own output would only blur the figures.
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execvp(argv[0], argv);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  pid_t done;
  do done = wait4(pid, &status, 0, &usage);
  while (done < 0 && errno == EINTR);
  r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  r.peakKb = usage.ru_maxrss;  // kilobytes on Linux
  r.ok = done == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 0;
  if (argc >= 3) {
    std::string_view n = argv[1];
    auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), runs);
    if (ec != std::errc() || p != n.data() + n.size()) runs = 0;
  }
  if (runs < 1) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  char** command = argv + 2;
  const char* fresh = nullptr;
  if (std::string_view(command[0]) == "--fresh") {
    if (argc < 5) {
      std::fputs(kUsage, stderr);
      return 2;
    }
    fresh = command[1];
    command += 2;
  }
  auto emptyFresh = [fresh] {
    if (!fresh) return true;
    std::error_code ec;
    std::filesystem::remove_all(fresh, ec);
    return std::filesystem::create_directories(fresh, ec);
  };
  if (!emptyFresh() || !runOnce(command).ok) {
    std::fprintf(stderr, "bench_process: '%s' failed\n", command[0]);
    return 1;
  }
  std::vector<double> times;
  long peak = 0;
  for (int i = 0; i < runs; ++i) {
    if (!emptyFresh()) {
      std::fprintf(stderr, "bench_process: cannot empty '%s'\n", fresh);
      return 1;
    }
    RunResult r = runOnce(command);
    if (!r.ok) {
      std::fprintf(stderr, "bench_process: '%s' failed on run %d\n", command[0], i + 1);
      return 1;
    }
    times.push_back(r.ms);
    peak = std::max(peak, r.peakKb);
  }
  std::sort(times.begin(), times.end());
  const std::size_t mid = times.size() / 2;
  const double median = times.size() % 2 ? times[mid] : (times[mid - 1] + times[mid]) / 2;
  std::printf("median_ms %.3f min_ms %.3f peak_kb %ld\n", median, times.front(), peak);
  return 0;
}
