#include "platform/sdl/window/screen_scale.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#endif

namespace md::sdl {
namespace {

constexpr double kBaseDpi = 96;

#if defined(SDL_VIDEO_DRIVER_X11)
// The desktop's chosen DPI (what GNOME, KDE and xrdb set for a high-DPI screen); 0 if none.
double xftDpi(Display* display) {
  const char* resources = XResourceManagerString(display);
  if (!resources) return 0;
  XrmInitialize();
  XrmDatabase db = XrmGetStringDatabase(resources);
  if (!db) return 0;
  char* type = nullptr;
  XrmValue value{};
  double dpi = 0;
  if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) dpi = std::strtod(value.addr, nullptr);
  XrmDestroyDatabase(db);
  return std::isfinite(dpi) ? dpi : 0;
}

double screenDpi(Display* display) {
  const int s = DefaultScreen(display);
  const int mm = DisplayHeightMM(display, s);
  return mm > 0 ? DisplayHeight(display, s) * 25.4 / mm : 0;
}
#endif

}  // namespace

double scaleForDpi(double dpi) {
  if (!std::isfinite(dpi) || dpi <= 0) return 1;
  // A screen a little denser than usual (most desktop monitors) keeps its plain size.
  const double ratio = dpi / kBaseDpi;
  if (ratio < 1.2) return 1;
  return std::min(std::round(ratio * 4) / 4, 4.0);
}

double windowScale([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 1;
  Display* display = info.info.x11.display;
  const double xft = xftDpi(display);
  return scaleForDpi(xft > 0 ? xft : screenDpi(display));
#else
  return 1;
#endif
}

}  // namespace md::sdl
