// In a window of another shape than the stage, the room beside the stage shows only the
// backdrops' bleed: nothing waiting off the stage (the doors, the neighbouring pages) shows
// there, no pixel of it is left black, not even in the column the stage's edge covers only
// in part, and a frame drawn only where it changed leaves it as a whole frame draws it.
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

// The first pixel outside `inside` that is black, or (with `other`) differs from other's;
// "" when none.
std::string roomProblem(const SDL_Surface* s, const PixelSpan& inside, const SDL_Surface* other = nullptr) {
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      if (x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom) continue;
      const std::uint32_t c = rgbAt(s, x, y);
      if (c == 0 || (other && c != rgbAt(other, x, y)))
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " + std::to_string(c) +
               (other ? ", not " + std::to_string(rgbAt(other, x, y)) : "");
    }
  return {};
}

// Hides every element whose box lies wholly off the stage.
void hideOffStage(Element& e) {
  const Element::Box b = e.stageBounds();
  if (e.width > 0 && e.height > 0 &&
      (b.right <= 0 || b.left >= kStageWidth || b.bottom <= 0 || b.top >= kStageHeight))
    e.visible = false;
  for (const auto& c : e.children()) hideOffStage(*c);
}

SurfacePtr copyOf(const SDL_Surface* s) {
  return SurfacePtr(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(s), s->format->format, 0));
}

TEST_F(LetterboxBars, TheRoomBesideTheStageShowsTheBackdropsBleedAndNothingOffTheStage) {
  const struct {
    const char* visit;
    int w, h;
  } cases[] = {
      {"results-arrival", 1600, 900}, {"results-arrival", 1366, 768}, {"results-page2", 1601, 901},
      {"results-page2", 1280, 1001},  {"entry", 1777, 1000},          {"menu", 1000, 1900},
      {"entry", 780, 1688},           {"reveal", 1600, 900},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.visit) + " in " + std::to_string(c.w) + " x " + std::to_string(c.h);
    std::string why;
    std::unique_ptr<Driver> d = bench::driveTo(*bench::findVisit(c.visit), DriverOptions{}, why);
    ASSERT_TRUE(d) << why;
    OffscreenRenderer r(c.w, c.h);
    ASSERT_TRUE(r.ok()) << r.error();
    Element& root = d->app().stage.root();
    const PixelSpan covered = wholePixels(fitStage(c.w, c.h, kStageWidth, kStageHeight));
    EXPECT_EQ(roomProblem(r.render(root), covered), "") << what;
    // A frame drawn only where it changed keeps to what a whole frame draws.
    d->tick();
    r.renderIfChanged(root);
    OffscreenRenderer whole(c.w, c.h);
    const SurfacePtr wholeFrame = copyOf(whole.render(root));
    EXPECT_EQ(roomProblem(r.surface(), covered, wholeFrame.get()), "") << what << ", a tick later";
    // What waits off the stage adds nothing there.
    hideOffStage(root);
    EXPECT_EQ(roomProblem(whole.render(root), covered, wholeFrame.get()), "") << what << ", off the stage hidden";
  }
}

}  // namespace
}  // namespace md::sdl
