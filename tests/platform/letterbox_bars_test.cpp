// In a window of another shape than the stage, the bars stay black: nothing waiting off
// the stage (the doors, the neighbouring pages) shows in them, not even in the column of
// pixels the stage's edge covers only in part.
#include <gtest/gtest.h>

#include <SDL.h>

#include "bench/screen_visits.h"
#include "platform/sdl/window/letterbox.h"
#include "platform/sdl/render/offscreen.h"
#include "stage/stage.h"
#include "tests/platform/sdl_test_session.h"
#include "testkit/driver.h"

namespace md::sdl {
namespace {

class LetterboxBars : public testkit::SdlTest {};

std::uint32_t rgbAt(const SDL_Surface* s, int x, int y) {
  return *reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4) & 0xFFFFFF;
}

// Pixels outside `inside` that are not black.
long litOutside(const SDL_Surface* s, const PixelSpan& inside) {
  long lit = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const bool in = x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom;
      if (!in && rgbAt(s, x, y) != 0) ++lit;
    }
  return lit;
}

TEST_F(LetterboxBars, NothingOffTheStageShowsInTheBars) {
  const struct {
    const char* visit;
    int w, h;
  } cases[] = {
      {"results-arrival", 1600, 900}, {"results-arrival", 1366, 768}, {"results-page2", 1601, 901},
      {"results-page2", 1280, 1001},  {"entry", 1777, 1000},          {"menu", 1000, 1900},
  };
  for (const auto& c : cases) {
    std::string why;
    std::unique_ptr<Driver> d = bench::driveTo(*bench::findVisit(c.visit), DriverOptions{}, why);
    ASSERT_TRUE(d) << why;
    OffscreenRenderer r(c.w, c.h);
    ASSERT_TRUE(r.ok()) << r.error();
    const Element& root = d->app().stage.root();
    const PixelSpan covered = wholePixels(fitStage(c.w, c.h, kStageWidth, kStageHeight));
    EXPECT_EQ(litOutside(r.render(root), covered), 0) << c.visit << " in " << c.w << " x " << c.h;
    // A frame drawn only where it changed keeps to the same pixels.
    d->tick();
    r.renderIfChanged(root);
    EXPECT_EQ(litOutside(r.surface(), covered), 0) << c.visit << " in " << c.w << " x " << c.h << ", a tick later";
  }
}

}  // namespace
}  // namespace md::sdl
