// Frames drawn only where they changed: the pixels are those of a whole frame, and a small
// animation redraws a small area.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>

#include "bench/screen_visits.h"
#include "platform/sdl/artwork/artwork_picture.h"
#include "platform/sdl/artwork/bleed_art.h"
#include "platform/sdl/render/draw_items.h"
#include "platform/sdl/render/offscreen.h"
#include "stage/stage.h"
#include "tests/platform/sdl_test_session.h"
#include "tests/platform/tour_frames.h"
#include "testkit/driver.h"

namespace md::sdl {
namespace {

class ChangedAreaTest : public testkit::SdlTest {};

// Every frame of the tour drawn over the last one, only where it changed, against the same
// frame drawn whole.
TEST_F(ChangedAreaTest, EveryFrameOfTheTourMatchesTheWholeFrame) {
  for (const char* language : {"en", "es"}) {
    OffscreenRenderer changes(960, 1704), whole(960, 1704);
    ASSERT_TRUE(changes.ok() && whole.ok());
    long frames = 0, partial = 0, mismatches = 0;
    std::string why;
    ASSERT_TRUE(playTour(language, [&](Driver& d) {
      const Element& root = d.app().stage.root();
      if (!changes.renderIfChanged(root)) return;
      ++frames;
      const SDL_Rect& c = changes.stageRenderer().changed();
      if (static_cast<long>(c.w) * c.h < 960L * 1704) ++partial;
      if (!samePixels(changes.surface(), whole.render(root)) && ++mismatches <= 3)
        ADD_FAILURE() << language << ": frame " << frames << " on '" << d.app().flow.label() << "' differs";
    }, why)) << why;
    EXPECT_EQ(mismatches, 0) << language;
    EXPECT_GT(partial, frames / 4) << language << ": most frames should redraw only a part";
  }
}

// The results with the swipe hint running redraw the hint, not the stage, at the stage's
// size and at window sizes whose pictures' pixel sizes are rounded (the stage 958.5 pixels
// high in the default window): a backdrop made for the window is copied pixel for pixel,
// not scaled by a pixel, so the changed area need not grow over it.
TEST_F(ChangedAreaTest, TheSwipeHintRedrawsOnlyItsOwnCorner) {
  const struct {
    int w, h;
  } sizes[] = {{960, 1704}, {540, 959}, {389, 691}, {720, 1280}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    std::string why;
    std::unique_ptr<Driver> d = bench::driveTo(*bench::findVisit("results-arrival"), DriverOptions{}, why);
    ASSERT_TRUE(d) << why;
    OffscreenRenderer screen(size.w, size.h), whole(size.w, size.h);
    const Element& root = d->app().stage.root();
    screen.renderIfChanged(root);
    long drawn = 0;
    for (int i = 0; i < 30; ++i) {
      d->tick();
      if (!screen.renderIfChanged(root)) continue;
      ++drawn;
      const SDL_Rect& c = screen.stageRenderer().changed();
      EXPECT_LT(static_cast<long>(c.w) * c.h, static_cast<long>(size.w) * size.h / 20) << "tick " << i;
    }
    EXPECT_GT(drawn, 10);  // the hint did move
    EXPECT_TRUE(samePixels(screen.surface(), whole.render(root)));
  }
}

// A screen that keeps no frame (a browser's canvas drawn straight): each changed frame is
// drawn whole, and one that did not change is not drawn at all.
TEST_F(ChangedAreaTest, OnAScreenThatKeepsNoFrameEachChangeIsDrawnWhole) {
  std::string why;
  std::unique_ptr<Driver> d = bench::driveTo(*bench::findVisit("results-arrival"), DriverOptions{}, why);
  ASSERT_TRUE(d) << why;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 540, 959, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
  ASSERT_TRUE(renderer) << SDL_GetError();
  StageRenderer stage(renderer.get());
  const Letterbox box = fitStage(540, 959, kStageWidth, kStageHeight);
  const Element& root = d->app().stage.root();
  ASSERT_TRUE(stage.drawIfChanged(root, {}, box, false));
  long drawn = 0;
  for (int i = 0; i < 30; ++i) {
    d->tick();
    if (!stage.drawIfChanged(root, {}, box, false)) continue;
    ++drawn;
    EXPECT_TRUE(stage.wasWhole()) << "tick " << i;
  }
  EXPECT_GT(drawn, 10);  // the hint did move
  EXPECT_FALSE(stage.drawIfChanged(root, {}, box, false)) << "nothing changed, yet a frame was drawn";
}

// A software renderer onto a phone-sized screen of its own, the size the tour frames use.
struct SoftwareScreen {
  SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 540, 959, 32, SDL_PIXELFORMAT_ARGB8888)};
  RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
};

struct Holds {
  long heldFrames = 0;
  int longestHold = 0;
};

// Plays the tour through `stage`, trying a held frame again (`between` runs between tries) at
// most `mostTries` times; `afterFrame` runs once a frame is drawn. Every frame drawn must have
// the pixels of a frame drawn at once.
void playHolding(StageRenderer& stage, SoftwareScreen& screen, int mostTries, const std::function<void()>& between,
                 const std::function<void()>& afterFrame, Holds& holds) {
  OffscreenRenderer whole(540, 959);
  ASSERT_TRUE(whole.ok());
  const Letterbox box = fitStage(540, 959, kStageWidth, kStageHeight);
  long mismatches = 0;
  std::string why;
  ASSERT_TRUE(playTour("en", [&](Driver& d) {
    const Element& root = d.app().stage.root();
    int tries = 0;
    // The very first frame has nothing to show in its place: it is never held.
    while (!stage.drawIfChanged(root, {}, box, false) && stage.held()) {
      ++holds.heldFrames;
      ASSERT_LT(++tries, mostTries + 1) << "on '" << d.app().flow.label() << "'";
      holds.longestHold = std::max(holds.longestHold, tries);
      between();
    }
    SDL_RenderFlush(screen.renderer.get());
    if (!samePixels(screen.surface.get(), whole.render(root)) && ++mismatches <= 3)
      ADD_FAILURE() << "on '" << d.app().flow.label() << "' the frame differs from one drawn at once";
    afterFrame();
  }, why)) << why;
  EXPECT_EQ(mismatches, 0);
}

// A frame whose new texts run over their budget is held back, the screen keeping the last
// one, and drawn within a few frames, texts painted between frames or not, with the pixels
// a frame drawn at once has. With no time at all for texts, every frame that brings one is
// held, so the tour holds many.
TEST_F(ChangedAreaTest, AFrameHeldForItsTextsIsDrawnSoonWithTheSamePixels) {
  for (const bool paintBetween : {true, false}) {
    SCOPED_TRACE(paintBetween ? "texts painted between frames" : "nothing done between frames");
    SoftwareScreen screen;
    ASSERT_TRUE(screen.renderer) << SDL_GetError();
    StageRenderer stage(screen.renderer.get());
    stage.rasteriseAhead(RasterAhead::Mode::Slices);
    stage.holdForTexts(1e-9);
    Holds holds;
    ASSERT_NO_FATAL_FAILURE(
        playHolding(stage, screen, StageRenderer::kMostHeld, [&] { if (paintBetween) stage.workAhead(1e6); }, [] {}, holds));
    EXPECT_GT(holds.heldFrames, 10);
  }
}

// A worker of the page that makes one picture at a time, in the order handed over, each
// taking `late` polls (never done, with a negative time). Bands it leaves to the page.
class LateMaker : public RasterAhead::Maker {
 public:
  LateMaker(RasterAhead& ahead, int late) : ahead_(ahead), late_(late) {}
  bool post(long ticket, const RasterAhead::Job& job) override {
    if (bandOf(std::get<0>(job.key))) return false;
    taken_.push_back({ticket, job});
    return true;
  }
  void poll() {
    if (taken_.empty() || late_ < 0 || ++polls_ < late_) return;
    polls_ = 0;
    const Taken t = std::move(taken_.front());
    taken_.pop_front();
    const auto& [file, skin, w, h] = t.job.key;
    ahead_.deliver(t.ticket, makeArtworkPicture(file, t.job.svg, t.job.palette, t.job.naturalWidth,
                                                t.job.naturalHeight, w, h));
  }

 private:
  struct Taken {
    long ticket;
    RasterAhead::Job job;
  };
  RasterAhead& ahead_;
  const int late_;
  int polls_ = 0;
  std::deque<Taken> taken_;
};

// A frame that needs a picture the worker has not given back yet is held, the screen
// keeping the last one, rather than made on the page in that frame; it is drawn once the
// picture comes, or when the worker takes too long, with the page's own, with the pixels of
// a frame drawn at once. Taken too early, the tour's pictures were made on the page.
TEST_F(ChangedAreaTest, AFrameHeldForAPictureOfTheWorkerIsDrawnWithTheSamePixels) {
  const struct {
    const char* what;
    int late;            // polls before the worker gives a picture back
    bool madeOnThePage;  // a frame after the first made a picture the worker still had
  } cases[] = {
      {"a worker that takes three polls a picture", 3, false},
      {"a worker that gives nothing back", -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SoftwareScreen screen;
    ASSERT_TRUE(screen.renderer) << SDL_GetError();
    StageRenderer stage(screen.renderer.get());
    stage.rasteriseAhead(RasterAhead::Mode::Slices);
    LateMaker worker(*stage.ahead(), c.late);
    stage.ahead()->makeElsewhere(&worker);
    long madeByTheFirst = -1;
    const auto workBetween = [&] {
      stage.workAhead(1e6);
      worker.poll();
    };
    Holds holds;
    ASSERT_NO_FATAL_FAILURE(playHolding(stage, screen, StageRenderer::kMostHeldForPictures, workBetween, [&] {
      if (madeByTheFirst < 0) madeByTheFirst = stage.artwork().rasterisations();
      workBetween();
    }, holds));
    // Longer than a frame is held for its texts: the worker is waited for.
    EXPECT_GT(holds.longestHold, StageRenderer::kMostHeld);
    const long madeLater = stage.artwork().rasterisations() - madeByTheFirst;
    EXPECT_EQ(madeLater > 0, c.madeOnThePage) << madeLater << " made on the page after the first frame";
    stage.ahead()->makeElsewhere(nullptr);
  }
}

DrawItem item(std::uint64_t identity, int x, int y, int w, int h) {
  DrawItem i;
  i.identity = identity;
  i.rect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
  i.bounds = boundsOf(i.rect, {0, 0}, 0);
  return i;
}

TEST(ChangedArea, CoversWhatAppearedLeftOrMovedAndNothingElse) {
  const SDL_Rect limit{0, 0, 500, 500};
  const DrawItem a = item(1, 10, 10, 20, 20), b = item(2, 100, 100, 10, 10), bMoved = item(3, 200, 100, 10, 10);
  const DrawItem outside = item(4, 600, 600, 10, 10);
  struct Case {
    const char* what;
    std::vector<DrawItem> before, now;
    SDL_Rect expected;
  };
  const Case cases[] = {
      {"the same frame", {a, b}, {a, b}, {0, 0, 0, 0}},
      {"one item gone", {a, b}, {a}, b.bounds},
      {"one item new", {a}, {a, b}, b.bounds},
      {"one item moved", {a, b}, {a, bMoved}, {b.bounds.x, b.bounds.y, bMoved.bounds.x + bMoved.bounds.w - b.bounds.x, b.bounds.h}},
      {"a change off the limit", {a}, {a, outside}, {0, 0, 0, 0}},
      {"the first frame", {}, {a}, a.bounds},
      {"drawn twice over itself, then once", {a, a, b}, {a, b}, a.bounds},
  };
  std::vector<std::uint64_t> scratch;
  for (const Case& c : cases) {
    const SDL_Rect got = changedArea(c.before, c.now, limit, scratch);
    EXPECT_EQ(got.w == 0, c.expected.w == 0) << c.what;
    if (c.expected.w > 0) {
      EXPECT_TRUE(got.x == c.expected.x && got.y == c.expected.y && got.w == c.expected.w && got.h == c.expected.h)
          << c.what << ": got " << got.x << "," << got.y << " " << got.w << "x" << got.h;
    }
  }
}

TEST(ChangedArea, ATurnedItemMayTouchTheWholeCircleItTurnsIn) {
  // 40 x 20 about its centre: however it turns, within 22.4 of the centre, plus the margin.
  const SDL_Rect b = boundsOf({100, 100, 40, 20}, {20, 10}, 30);
  EXPECT_LE(b.x, 120 - 23);
  EXPECT_GE(b.x + b.w, 120 + 23);
  EXPECT_LE(b.y, 110 - 23);
  EXPECT_GE(b.y + b.h, 110 + 23);
}

}  // namespace
}  // namespace md::sdl
