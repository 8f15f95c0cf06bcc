#pragma once
// A read-only look into the running app for the browser tests (and anyone debugging the
// page from its console): where a named control stands, and the app's place in its flow.
#include <string>

namespace md {
class App;
}

namespace md::sdl {
class InputRouter;
}

namespace md::web {

// {"exists","visible","x","y","rotation","text","look","bounds":[l,t,r,b]} in stage
// coordinates, as the replay's inspect reports them, and "cssBounds":[l,t,r,b], the same box
// in the page's CSS pixels (the canvas fills the page from its corner, a point a CSS pixel).
std::string probeElement(App& app, const sdl::InputRouter* router, const std::string& path);

// {"label","people":[{"name","month","day","year"}x2],"ready","page","dondeestoy","score",
// "skin","spanish","ticks"}.
std::string probeState(const App& app);

}  // namespace md::web
