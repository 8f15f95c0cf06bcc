// Artwork is rasterised when it first comes into view, not while it waits off the stage.
#include <gtest/gtest.h>

#include "platform/sdl/render/offscreen.h"
#include "stage/element.h"
#include "tests/platform/sdl_test_session.h"

namespace md::sdl {
namespace {

class OffstageArtwork : public testkit::SdlTest {};

TEST_F(OffstageArtwork, OnlyWhatReachesTheStageIsRasterised) {
  // A 100 x 100 button placed by its centre on the 960 x 1704 stage.
  const struct {
    const char* where;
    double x, y, degrees;
    bool rasterised;
  } cases[] = {
      {"left of the stage", -51, 400, 0, false},
      {"its edge one pixel in", -49, 400, 0, true},
      {"below the stage", 480, 1755, 0, false},
      {"right of the stage", 1011, 400, 0, false},
      {"a corner turned into view", -60, 400, 45, true},  // half its diagonal is 70.7
      {"turned but still out", -75, 400, 45, false},
      {"in the middle", 480, 852, 0, true},
  };
  for (const auto& c : cases) {
    Element root("root");
    Element& b = root.add("menubut");
    b.artwork = "menubut";
    b.width = b.height = 100;
    b.x = c.x, b.y = c.y;
    b.setRotation(c.degrees);
    OffscreenRenderer r(480, 852);
    ASSERT_TRUE(r.ok()) << r.error();
    r.render(root);
    EXPECT_EQ(r.stageRenderer().artwork().rasterisations(), c.rasterised ? 1 : 0) << c.where;
  }
}

TEST_F(OffstageArtwork, ItIsRasterisedOnceItComesIntoView) {
  Element root("root");
  Element& gate = root.add("gate1");
  gate.artwork = "gate1";
  gate.width = 480, gate.height = 1704;
  gate.x = -1200, gate.y = 852;  // put away, as between door moves
  OffscreenRenderer r(240, 426);
  ASSERT_TRUE(r.ok()) << r.error();
  r.render(root);
  EXPECT_EQ(r.stageRenderer().artwork().rasterisations(), 0);
  for (double x : {-200.0, 0.0, 240.0}) {  // sliding in
    gate.x = x;
    r.render(root);
  }
  EXPECT_EQ(r.stageRenderer().artwork().rasterisations(), 1);
}

}  // namespace
}  // namespace md::sdl
