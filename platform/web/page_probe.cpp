/*
 * Builds JSON text from the live stage or the app's state at the moment of the call, keeping
 * nothing between calls. Both probes end in the same dump helper, and a value the app has not set
 * yet goes out as null rather than being left out.
 */
#include "platform/web/page_probe.h"

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "platform/sdl/window/input_router.h"

namespace md::web {
namespace {

template <class T>
nlohmann::json maybe(const std::optional<T>& v) {
  return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}

// Bytes that are not valid UTF-8 come out as the replacement character; the library's default
// handler would throw here instead.
std::string text(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

}  // namespace

std::string probeElement(App& app, const sdl::InputRouter* router, const std::string& path) {
  Element* e = app.stage.find(path);
  if (!e) return text({{"exists", false}});
  double x, y;
  e->stagePosition(x, y);
  const Element::Box b = e->stageBounds();
  // Stays null when no router is given to convert the box.
  nlohmann::json css = nullptr;
  if (router) {
    const sdl::InputRouter::PointsBox p = router->inPoints(b);
    // The router gives a corner and a size, the probe reports edges: x 10 with w 30 ends at 40.
    css = {p.x, p.y, p.x + p.w, p.y + p.h};
  }
  // An element with a clip reports the clip's label as its look; its own look counts only without
  // one.
  return text({{"exists", true},
               {"visible", e->shown()},
               {"x", x},
               {"y", y},
               {"rotation", e->rotation()},
               {"text", e->text},
               {"look", e->clip ? e->clip->label() : e->look},
               {"bounds", {b.left, b.top, b.right, b.bottom}},
               {"cssBounds", css}});
}

std::string probeState(const App& app) {
  const AppState& s = app.state;
  nlohmann::json people = nlohmann::json::array();
  for (const PersonEntry& p : s.person)
    people.push_back({{"name", maybe(p.name)}, {"month", maybe(p.month)}, {"day", maybe(p.day)},
                      {"year", maybe(p.year)}});
  // The page is kept per language copy, so only the copy of the language in force is reported.
  const int copy = copyIndex(s.settings.language);
  return text({{"label", app.flow.label()},
               {"people", people},
               {"ready", s.readyToCalculate},
               {"page", maybe(s.page[copy])},
               {"dondeestoy", s.area ? nlohmann::json(areaName(*s.area)) : nlohmann::json()},
               {"score", maybe(s.result.finalScore)},
               {"skin", maybe(s.settings.coverskin)},
               {"spanish", spanishFlag(s.settings.language)},
               {"ticks", app.ticks}});
}

}  // namespace md::web
