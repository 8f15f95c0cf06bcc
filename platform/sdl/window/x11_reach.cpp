/*
 * Opens a throwaway connection to the default X display and closes it; builds without X11 report
 * true.
 */
#include "platform/sdl/window/x11_reach.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace md::sdl {

bool x11Reachable() {
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XCloseDisplay(display);
#endif
  return true;
}

}  // namespace md::sdl
