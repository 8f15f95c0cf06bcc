#include <gtest/gtest.h>

#include "app/app.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/sdl/window/app_window.h"
#include "testkit/driver.h"

namespace md::sdl {
namespace {

// The real window and loop on SDL's dummy video driver: events are pushed before the loop
// starts, so it runs one iteration and ends without waiting on a clock.
class WindowLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.ok()) << session.error();
    std::string error;
    window = AppWindow::open(error);
    ASSERT_TRUE(window) << error;
  }
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  SdlSession session;
  std::unique_ptr<AppWindow> window;
  Driver driver{DriverOptions{}, nullptr};
  DesktopAds ads{DesktopAds::Show::TestPlaceholders, nullptr};
  Overlay* overlays[1] = {&ads};
};

TEST_F(WindowLoop, DrawsTheFirstFrameAndEndsWhenTheWindowCloses) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  window->run(driver.app(), overlays);
  EXPECT_EQ(window->framesDrawn(), 1);
  EXPECT_FALSE(driver.app().hasQuit());
}

TEST_F(WindowLoop, AnUntakenBackKeyEndsTheApp) {
  SDL_Event back{};
  back.type = SDL_KEYDOWN;
  back.key.keysym.sym = SDLK_ESCAPE;
  push(back);
  window->run(driver.app(), overlays);
  EXPECT_TRUE(driver.app().hasQuit());
}

}  // namespace
}  // namespace md::sdl
