// What lies under an opaque picture of the whole stage is neither drawn nor rasterised;
// a picture that lets anything through hides nothing.
#include <gtest/gtest.h>

#include "platform/sdl/render/offscreen.h"
#include "stage/element.h"
#include "tests/platform/sdl_test_session.h"

namespace md::sdl {
namespace {

class StageCover : public testkit::SdlTest {
 protected:
  // The menu button under a cover of the whole stage.
  StageCover() {
    under = &root.add("menubut");
    under->artwork = "menubut";
    under->x = 480, under->y = 852, under->width = 300, under->height = 300;
    cover = &root.add("backgroundcover");
    cover->artwork = "backgroundcover";
    cover->look = "red";
    cover->x = 480, cover->y = 852, cover->width = 960, cover->height = 1704;
  }
  // How many pictures a fresh renderer made for one frame.
  std::size_t picturesMade() {
    OffscreenRenderer r(240, 426);
    EXPECT_TRUE(r.ok()) << r.error();
    r.render(root);
    return r.stageRenderer().artwork().size();
  }
  Element root{"root"};
  Element* under = nullptr;
  Element* cover = nullptr;
};

TEST_F(StageCover, NothingUnderAnOpaqueCoverIsRasterised) {
  EXPECT_EQ(picturesMade(), 1u);
}

TEST_F(StageCover, ACoverThatLetsAnythingThroughHidesNothing) {
  const struct {
    const char* why;
    void (*change)(Element& cover);
  } cases[] = {
      {"part opacity", [](Element& c) { c.opacity = 0.99; }},
      {"turned", [](Element& c) { c.setRotation(1); }},
      {"short of the left edge", [](Element& c) { c.x += 4; }},
      {"short of the bottom", [](Element& c) { c.height -= 8; }},
      {"a picture with transparency", [](Element& c) { c.artwork = "gate1"; }},
  };
  for (const auto& c : cases) {
    Element& fresh = root.add("backgroundcover");
    fresh.artwork = "backgroundcover";
    fresh.look = "red";
    fresh.x = cover->x, fresh.y = cover->y, fresh.width = cover->width, fresh.height = cover->height;
    root.detach(*cover);
    cover = &fresh;
    c.change(*cover);
    EXPECT_EQ(picturesMade(), 2u) << c.why;
  }
}

TEST_F(StageCover, TheCoverAndWhatStandsOnItAreDrawn) {
  OffscreenRenderer r(240, 426);
  ASSERT_TRUE(r.ok()) << r.error();
  auto at = [](const SDL_Surface* s, int x, int y) { return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x]; };
  const SDL_Surface* s = r.render(root);
  const Uint32 beforeAfter = at(s, 60, 213), beforeInside = at(s, 120, 319), corner = at(s, 5, 5);
  EXPECT_NE(beforeAfter & 0xFFFFFF, 0u);  // the cover, not the cleared frame
  // A button after the cover at stage (240, 852), one inside it at (480, 1278): a child
  // stands relative to its parent's pivot.
  const struct {
    Element* parent;
    double x, y;
  } buttons[] = {{&root, 240, 852}, {cover, 0, 426}};
  for (const auto& b : buttons) {
    Element& e = b.parent->add("menubut");
    e.artwork = "menubut";
    e.width = e.height = 200;
    e.x = b.x, e.y = b.y;
  }
  s = r.render(root);
  EXPECT_NE(at(s, 60, 213), beforeAfter) << "the button after the cover";
  EXPECT_NE(at(s, 120, 319), beforeInside) << "the button inside the cover";
  EXPECT_EQ(at(s, 5, 5), corner) << "the cover around them";
}

}  // namespace
}  // namespace md::sdl
