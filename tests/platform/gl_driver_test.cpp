#include "platform/sdl/render/gl_driver.h"

#include <gtest/gtest.h>

namespace md::sdl {
namespace {

// The names OpenGL drivers give themselves: those that rasterise on the processor, as a
// virtual X server or a machine without a graphics card has them, and graphics cards'.
TEST(GlDriver, TellsTheDriversThatRasteriseOnTheProcessor) {
  const struct {
    const char* name;
    bool onProcessor;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"Google SwiftShader", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(rasterisesOnProcessor(c.name), c.onProcessor) << c.name;
}

}  // namespace
}  // namespace md::sdl
