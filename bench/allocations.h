#pragma once
// Counts the heap allocations made through operator new in this process, so a benchmark
// can tell whether an idle screen allocates on its tick path.
#include <cstdint>

namespace md::bench {

std::uint64_t allocationsSoFar();

}  // namespace md::bench
