// In a window of another shape than the stage, the room beside the stage shows only the
// backdrops' bleed, their edge drawn out: nothing waiting off the stage (the doors, the
// neighbouring pages) shows there, and no pixel of it is left black, not even in the column
// the stage's edge covers only in part.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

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

// The first pixel outside `inside` that is black or is not its line's bleed: in the room
// above and below the stage each column is one colour, beside it each row; "" when none.
std::string bleedProblem(const SDL_Surface* s, const PixelSpan& inside) {
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      if (x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom) continue;
      const bool above = y < inside.top, below = y >= inside.bottom;
      const int nearX = above || below ? x : x < inside.left ? inside.left - 1 : inside.right;
      const int nearY = above ? inside.top - 1 : below ? inside.bottom : y;
      const std::uint32_t c = rgbAt(s, x, y);
      if (c == 0 || c != rgbAt(s, nearX, nearY))
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " + std::to_string(c) + ", its bleed " +
               std::to_string(rgbAt(s, nearX, nearY));
    }
  return {};
}

TEST_F(LetterboxBars, TheRoomBesideTheStageShowsTheBackdropsBleedAndNothingOffTheStage) {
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
    EXPECT_EQ(bleedProblem(r.render(root), covered), "") << c.visit << " in " << c.w << " x " << c.h;
    // A frame drawn only where it changed keeps to the same pixels.
    d->tick();
    r.renderIfChanged(root);
    EXPECT_EQ(bleedProblem(r.surface(), covered), "") << c.visit << " in " << c.w << " x " << c.h << ", a tick later";
  }
}

}  // namespace
}  // namespace md::sdl
