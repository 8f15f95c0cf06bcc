// The sanitised tree stops at a double cast to an integer too small for it, a fault that
// GCC's "undefined" group leaves out.
#include <gtest/gtest.h>

namespace md {
namespace {

[[maybe_unused]] int truncated(double v) { return static_cast<int>(v); }

TEST(SanitizerChecks, ADoubleTooBigForItsIntegerStopsTheRun) {
#ifndef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "not a sanitised tree";
#else
  volatile double huge = 1e300;
  EXPECT_DEATH(truncated(huge), "outside the range of representable values");
#endif
}

}  // namespace
}  // namespace md
