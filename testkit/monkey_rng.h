#pragma once
// The monkey's random source. Its own small generator (SplitMix64) and its own helpers, so a
// seed replays the same run with any compiler and standard library.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace md {

class MonkeyRng {
 public:
  explicit MonkeyRng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1 (0 when n is 0).
  std::uint64_t below(std::uint64_t n) { return n ? next() % n : 0; }
  // lo .. hi, both included.
  long between(long lo, long hi) { return lo + static_cast<long>(below(static_cast<std::uint64_t>(hi - lo) + 1)); }
  // [0, 1)
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
  bool chance(double p) { return unit() < p; }

  // An index drawn with the given weights (all zero: index 0).
  template <class Table, class WeightOf>
  std::size_t weighted(const Table& table, WeightOf weightOf) {
    long total = 0;
    for (const auto& row : table) total += weightOf(row);
    long pick = total > 0 ? static_cast<long>(below(static_cast<std::uint64_t>(total))) : 0;
    std::size_t i = 0;
    for (const auto& row : table) {
      pick -= weightOf(row);
      if (pick < 0) return i;
      ++i;
    }
    return 0;
  }

 private:
  std::uint64_t state_;
};

}  // namespace md
