// The benchmarks' visits end on the screens they are named after (else their rows would
// measure some other screen, or read n/a), and every screen left alone draws nothing after
// its first frame.
#include <gtest/gtest.h>

#include "bench/screen_visits.h"
#include "platform/sdl/render/offscreen.h"
#include "tests/platform/sdl_test_session.h"

namespace md::bench {
namespace {

TEST(BenchScreenVisits, EachEndsOnItsScreen) {
  for (const ScreenVisit& v : screenVisits()) {
    std::string why;
    EXPECT_NE(driveTo(v, DriverOptions{}, why), nullptr) << v.name << ": " << why;
  }
}

TEST(BenchScreenVisits, AWrongScreenIsToldApart) {
  // The proof looks at the screen, not only at how the script went.
  ScreenVisit menuNamedEntry = *findVisit("menu");
  menuNamedEntry.label = "first";
  std::string why;
  EXPECT_EQ(driveTo(menuNamedEntry, DriverOptions{}, why), nullptr);
  EXPECT_NE(why.find("mainmenu"), std::string::npos) << why;

  ScreenVisit otherPage = *findVisit("results-page3");
  otherPage.resultsPage = 4;
  EXPECT_EQ(driveTo(otherPage, DriverOptions{}, why), nullptr);
}

class IdleScreens : public sdl::testkit::SdlTest {};

TEST_F(IdleScreens, DrawNoFrameAfterTheFirst) {
  // Small frames: only whether a frame is drawn matters here.
  sdl::OffscreenRenderer renderer(240, 426);
  ASSERT_TRUE(renderer.ok()) << renderer.error();
  for (const ScreenVisit& v : screenVisits()) {
    if (!v.restsWhenIdle) continue;
    std::string why;
    std::unique_ptr<Driver> d = driveTo(v, DriverOptions{}, why);
    ASSERT_NE(d, nullptr) << v.name << ": " << why;
    const Element& root = d->app().stage.root();
    EXPECT_TRUE(renderer.renderIfChanged(root)) << v.name;
    int drawn = 0;
    for (int tick = 0; tick < 300; ++tick) {
      d->tick();
      drawn += renderer.renderIfChanged(root);
    }
    EXPECT_EQ(drawn, 0) << v.name;
  }
}

}  // namespace
}  // namespace md::bench
