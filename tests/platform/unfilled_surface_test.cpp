// Surfaces over pixels nobody cleared: they own what they are given, at once, and free it
// with themselves or, when no surface can be made of it, straight away (the sanitised build
// sees a leak or a double free).
#include <gtest/gtest.h>

#include <climits>

#include "platform/sdl/unfilled_surface.h"

namespace md::sdl {
namespace {

TEST(UnfilledSurface, TakesThePixelsItIsGivenOrFreesThemAtOnce) {
  struct Case {
    const char* what;
    int w, h;
    bool made;
  };
  const Case cases[] = {
      {"a picture", 3, 2, true},
      {"no width", 0, 2, false},
      {"no height", 3, -1, false},
      {"too wide for a pitch", INT_MAX / 4 + 1, 1, false},
  };
  for (const Case& c : cases) {
    void* pixels = SDL_malloc(3 * 2 * 4);
    ASSERT_NE(pixels, nullptr);
    SurfacePtr s = surfaceOwning(pixels, c.w, c.h);
    EXPECT_EQ(s != nullptr, c.made) << c.what;
    void* room = unfilledPixels(c.w, c.h);
    EXPECT_EQ(room != nullptr, c.made) << c.what;
    SDL_free(room);
    if (!s) continue;
    EXPECT_EQ(s->pixels, pixels) << c.what;
    EXPECT_EQ(s->pitch, c.w * 4) << c.what;
    EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888)) << c.what;
  }
  EXPECT_EQ(surfaceOwning(nullptr, 3, 2), nullptr);
}

}  // namespace
}  // namespace md::sdl
