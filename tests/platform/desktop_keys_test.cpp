// The desktop window's keyboard and wheel, fed as real SDL events through the window's router
// into the real app: Tab finds the dials, the arrows and Page Up/Down turn them, the wheel
// turns the one under the pointer, and held arrows go on while a held Enter does not.
#include <gtest/gtest.h>

#include <cmath>

#include "app/app.h"
#include "platform/sdl/window/input_router.h"
#include "testkit/driver.h"
#include "tests/platform/sdl_test_session.h"

namespace md::sdl {
namespace {

class DesktopKeys : public testkit::SdlTest {
 protected:
  DesktopKeys() {
    router.setWindowSize(540, 959, 540, 959);
    driver.tick(90);
  }
  ~DesktopKeys() override { SDL_StopTextInput(); }

  void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    router.handle(e);
  }
  void pointAt(double sx, double sy) {
    double wx, wy;
    router.letterbox().toWindow(sx, sy, wx, wy);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(std::lround(wx));
    e.motion.y = static_cast<Sint32>(std::lround(wy));
    router.handle(e);
  }
  void wheel(int notches, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    router.handle(e);
  }
  const PersonEntry& person() const { return app.state.person[0]; }
  std::string focus() { return app.access.refresh().focus; }

  Driver driver{DriverOptions{}, nullptr};
  App& app = driver.app();
  InputRouter router{app, {}};
};

TEST_F(DesktopKeys, TabFindsTheDialsAndTheArrowsTurnThem) {
  key(SDLK_TAB);
  EXPECT_EQ(focus(), "name1");
  key(SDLK_RETURN);  // closes the field's keyboard
  key(SDLK_TAB);
  EXPECT_EQ(focus(), "meses_mc");
  key(SDLK_UP);
  key(SDLK_RIGHT);
  key(SDLK_PAGEUP);
  EXPECT_EQ(person().month, 4);
  key(SDLK_DOWN);
  EXPECT_EQ(person().month, 3);
  EXPECT_EQ(person().monthText, "MARCH");
  key(SDLK_TAB);
  key(SDLK_LEFT);  // the first day goes back to the last
  EXPECT_EQ(person().day, 31);
  key(SDLK_TAB);
  key(SDLK_PAGEDOWN);
  EXPECT_EQ(person().year, 1999);
  key(SDLK_TAB, KMOD_LSHIFT);
  EXPECT_EQ(focus(), "dias_mc");
}

TEST_F(DesktopKeys, HeldArrowsGoOnAndAHeldEnterPressesOnce) {
  key(SDLK_TAB);
  key(SDLK_RETURN);
  key(SDLK_TAB);
  key(SDLK_UP);
  for (int i = 0; i < 4; ++i) key(SDLK_UP, KMOD_NONE, true);
  EXPECT_EQ(person().month, 6);
  // On the menu button a held Enter opens the menu once, and Back is still Back.
  key(SDLK_TAB, KMOD_SHIFT);
  key(SDLK_TAB, KMOD_SHIFT);
  EXPECT_EQ(focus(), "menubut");
  key(SDLK_RETURN);
  key(SDLK_RETURN, KMOD_NONE, true);
  driver.tick(60);
  EXPECT_EQ(app.flow.label(), "mainmenu");
}

TEST_F(DesktopKeys, TheWheelTurnsWhatIsUnderThePointer) {
  pointAt(240, 1208);  // the month dial
  wheel(2);
  EXPECT_EQ(person().month, 3);
  wheel(1, true);  // a flipped wheel turns the other way
  EXPECT_EQ(person().month, 2);
  pointAt(720, 1208);  // the day dial
  wheel(-7);
  EXPECT_EQ(person().day, 25);
  pointAt(480, 1460);  // the drum
  wheel(3);
  EXPECT_EQ(person().year, 2003);
  // Away from every control the wheel does nothing, until a slider has the focus.
  pointAt(480, 300);
  wheel(5);
  EXPECT_EQ(person().year, 2003);
  key(SDLK_TAB);
  key(SDLK_RETURN);
  key(SDLK_TAB);
  wheel(1);
  EXPECT_EQ(person().month, 3);
}

}  // namespace
}  // namespace md::sdl
