#include <gtest/gtest.h>

#include "app/app.h"
#include "platform/sdl/window/app_window.h"
#include "testkit/driver.h"
#include "tests/app/test_driver.h"
#include "tests/platform/virtual_screen.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <string>

// Last: Xlib's macros (None, FocusIn ...) would clash with the names above.
#include <X11/Xlib.h>

namespace md::sdl {
namespace {

// What the window's process tells the test once its first frame is up.
struct Ready {
  unsigned long window = 0, other = 0;  // the app's X window and another one that can take focus
  int x = 0, y = 0;                     // the menu button's middle, in window points
};

// Ticks the app is given after the click to open its menu (it takes 18).
constexpr int kTicksAfterClick = 60;

bool write(int fd, const void* data, size_t size) { return ::write(fd, data, size) == static_cast<ssize_t>(size); }

// The app's real window and loop on `display`, in a child process (the X11 and OpenGL
// libraries keep memory to the end, which the sanitised build would call leaks). The child
// writes Ready and stops itself, so that whatever the test sends meanwhile reaches the
// window in one batch, as a window manager's focus change and the click that caused it do.
// Once continued it writes whether the app's menu opened.
pid_t startWindow(const std::string& display, int out) {
  const pid_t child = fork();
  if (child != 0) return child;
  setenv("DISPLAY", display.c_str(), 1);
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
  SdlSession session;
  std::string error;
  std::unique_ptr<AppWindow> window = session.ok() ? AppWindow::open(error) : nullptr;
  if (!window) _exit(1);
  Driver driver{DriverOptions{}, {}};
  App& app = driver.app();
  driver.tick(testing::kTicksToFirst);
  int ticks = 0;
  window->gateTicks([&ticks] { return ++ticks, true; });
  window->start(app, {});
  while (window->framesDrawn() == 0 && window->advance()) window->waitForNextTick();

  SDL_Window* sdlWindow = nullptr;
  for (Uint32 id = 1; !sdlWindow && id < 8; ++id) sdlWindow = SDL_GetWindowFromID(id);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  const Element* menu = app.stage.find("menubut");
  if (!sdlWindow || !SDL_GetWindowWMInfo(sdlWindow, &info) || !menu) _exit(1);
  Display* x = info.info.x11.display;
  Ready ready;
  ready.window = info.info.x11.window;
  ready.other = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 100, 100, 0, 0, 0);
  XMapWindow(x, ready.other);
  XSync(x, False);
  const InputRouter::PointsBox b = window->router()->inPoints(menu->stageBounds());
  ready.x = static_cast<int>(b.x + b.w / 2);
  ready.y = static_cast<int>(b.y + b.h / 2);
  if (!write(out, &ready, sizeof ready)) _exit(1);
  raise(SIGSTOP);

  ticks = 0;
  while (app.flow.label() != "mainmenu" && ticks < kTicksAfterClick && window->advance()) window->waitForNextTick();
  const bool opened = app.flow.label() == "mainmenu";
  _exit(write(out, &opened, sizeof opened) ? 0 : 1);
}

bool xdotool(const std::string& display, const std::string& args) {
  return std::system(("DISPLAY=" + display + " xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
}

// Another window has the focus; one click on the menu button brings the app's window
// forward and opens the menu, as a tap would on a phone.
TEST(DesktopWindow, TheClickThatFocusesTheWindowOpensTheMenu) {
  VirtualScreen screen(96);
  if (!screen.display()) GTEST_SKIP() << "no Xvfb here (./dev installs it)";
  const std::string& display = *screen.display();
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool here (./dev installs it)";

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = startWindow(display, fds[1]);
  close(fds[1]);
  ASSERT_GT(child, 0);
  Ready ready;
  const bool started = read(fds[0], &ready, sizeof ready) == static_cast<ssize_t>(sizeof ready);
  int status = 0;
  if (started) waitpid(child, &status, WUNTRACED);
  bool opened = false;
  if (started && WIFSTOPPED(status)) {
    const std::string app = std::to_string(ready.window);
    EXPECT_TRUE(xdotool(display, "windowfocus --sync " + std::to_string(ready.other)));
    EXPECT_TRUE(xdotool(display, "windowfocus --sync " + app + " mousemove --window " + app + " " +
                                     std::to_string(ready.x) + " " + std::to_string(ready.y) + " click 1"));
    kill(child, SIGCONT);
    if (read(fds[0], &opened, sizeof opened) != static_cast<ssize_t>(sizeof opened)) opened = false;
  }
  close(fds[0]);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  ASSERT_TRUE(started) << "the window did not open on " << display;
  EXPECT_TRUE(opened) << "the click at " << ready.x << "," << ready.y << " that gave the window focus was lost";
}

}  // namespace
}  // namespace md::sdl
