#pragma once
// How many pixels a point takes on the screen the window opens on, where the platform
// leaves that to the app (X11 has no points: a 2x screen only says so by its DPI).
#include <SDL.h>

namespace md::sdl {

// Pixels per point for a screen of `dpi`: the nearest quarter step from 1.25 on (a screen
// under 1.2 times 96 dpi is 1); at most 4.
double scaleForDpi(double dpi);

// The scale the window must apply itself: the X11 desktop's Xft.dpi, else the screen's own
// DPI, through scaleForDpi(); 1 on platforms that scale windows for the app (Wayland,
// macOS, the browser) and where nothing can be read.
double windowScale(SDL_Window* window);

}  // namespace md::sdl
