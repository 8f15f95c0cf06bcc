#pragma once
// Whether the X server the environment names answers, asked before SDL starts: SDL would go
// on to a driver that draws nowhere, after starting services it never stops.

namespace md::sdl {

// True where the build has no X11, or DISPLAY names a server that takes a connection.
bool x11Reachable();

}  // namespace md::sdl
