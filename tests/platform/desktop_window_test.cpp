#include <gtest/gtest.h>

#include "platform/sdl/window/app_window.h"
#include "platform/sdl/window/screen_scale.h"
#include "tests/platform/virtual_screen.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

// Last: Xlib's macros (None, FocusIn ...) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace md::sdl {
namespace {

TEST(DesktopWindow, ScreensAreScaledInQuarterStepsFromTheirDpi) {
  const struct {
    double dpi, scale;
  } cases[] = {{96, 1},    {110, 1},  {114, 1},  {116, 1.25}, {191, 2},  {0, 1},     {-5, 1},   {NAN, 1},   {INFINITY, 1}, {120, 1.25},
               {144, 1.5}, {168, 1.75}, {192, 2}, {200, 2},  {288, 3},   {384, 4},      {1000, 4}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(scaleForDpi(c.dpi), c.scale) << c.dpi << " dpi";
}

TEST(DesktopWindow, TheClickThatFocusesTheWindowActs) {
  SdlSession session;
  ASSERT_TRUE(session.ok()) << session.error();
  EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, SDL_FALSE));
}

// The window as it opens on an X11 screen of `dpi`: its size and the minimum size the
// window manager reads from its hints (0 x 0 when they name none).
struct Opened {
  int width = 0, height = 0, pixelsW = 0, pixelsH = 0, minW = 0, minH = 0;
};

// In a child process of its own: the X11 and OpenGL libraries keep memory to the end, which
// the sanitised build would report as leaks at exit, so the child leaves by _exit.
std::optional<Opened> openOn(const std::string& display) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    setenv("DISPLAY", display.c_str(), 1);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    Opened o;
    bool opened = false;
    SdlSession session;
    std::string error;
    std::unique_ptr<AppWindow> w = session.ok() ? AppWindow::open(error) : nullptr;
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; w && !window && id < 8; ++id) window = SDL_GetWindowFromID(id);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info)) {
      SDL_GetWindowSize(window, &o.width, &o.height);
      SDL_GetWindowSizeInPixels(window, &o.pixelsW, &o.pixelsH);
      XSizeHints* hints = XAllocSizeHints();
      long supplied = 0;
      if (XGetWMNormalHints(info.info.x11.display, info.info.x11.window, hints, &supplied) && (hints->flags & PMinSize)) {
        o.minW = hints->min_width;
        o.minH = hints->min_height;
      }
      XFree(hints);
      opened = true;
    }
    if (opened && write(fds[1], &o, sizeof o) != static_cast<ssize_t>(sizeof o)) opened = false;
    _exit(opened ? 0 : 1);
  }
  close(fds[1]);
  Opened o;
  const bool got = child > 0 && read(fds[0], &o, sizeof o) == static_cast<ssize_t>(sizeof o);
  close(fds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return got ? std::optional<Opened>(o) : std::nullopt;
}

TEST(DesktopWindow, ATwiceAsDenseScreenGetsTwiceThePixelsAndTheMinimumSizeReachesTheWindowManager) {
  const struct {
    int dpi;
    int width, height, minW, minH;
  } screens[] = {{96, 540, 959, 180, 320}, {192, 1080, 1918, 360, 640}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.dpi) + " dpi");
    VirtualScreen screen(s.dpi);
    if (!screen.display()) GTEST_SKIP() << "no Xvfb here (./dev installs it)";
    const std::optional<Opened> o = openOn(*screen.display());
    ASSERT_TRUE(o) << "the window did not open on " << *screen.display();
    EXPECT_EQ(o->width, s.width);
    EXPECT_EQ(o->height, s.height);
    EXPECT_EQ(o->pixelsW, s.width) << "drawn at every pixel, so it is sharp";
    EXPECT_EQ(o->pixelsH, s.height);
    EXPECT_EQ(o->minW, s.minW);
    EXPECT_EQ(o->minH, s.minH);
  }
}

}  // namespace
}  // namespace md::sdl
