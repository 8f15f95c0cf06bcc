#include "platform/web/page_mirror.h"

#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/app.h"

namespace md::web {
namespace {

EM_JS(void, page_mirror, (const char* json), {
  if (window.matchdialMirror) window.matchdialMirror.update(UTF8ToString(json));
});

PageMirror* mirror = nullptr;
App* mirroredApp = nullptr;

constexpr SemanticAction kActions[] = {SemanticAction::Activate, SemanticAction::Increase, SemanticAction::Decrease};

}  // namespace

PageMirror::PageMirror(App& app) : app_(app) {
  mirror = this;
  mirroredApp = &app;
}

PageMirror::~PageMirror() {
  mirror = nullptr;
  mirroredApp = nullptr;
}

void PageMirror::afterFrame(long framesChanged) {
  if (framesChanged == frames_ && app_.access.current().generation == sent_) return;
  frames_ = framesChanged;
  sync();
}

void PageMirror::sync() {
  const Semantics& s = app_.access.refresh();
  if (s.generation == sent_) return;
  sent_ = s.generation;
  nlohmann::ordered_json j{{"language", std::string(languageCode(app_.state.settings.language))}};
  semanticsJson(s, j);
  page_mirror(j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
}

}  // namespace md::web

using md::web::mirror;
using md::web::mirroredApp;

extern "C" {

// An element of the page acted on: 0 activate (a click, Enter, Space), 1 increase, 2
// decrease (the arrows). 1 when the app carried it out.
EMSCRIPTEN_KEEPALIVE int md_a11y_act(const char* id, int action) {
  if (!mirror || !id || action < 0 || action >= static_cast<int>(std::size(md::web::kActions))) return 0;
  const bool done = mirroredApp->access.act(id, md::web::kActions[action]);
  mirror->sync();
  return done ? 1 : 0;
}

// The page's focus moved onto the element of node `id` ("" when it left them all).
EMSCRIPTEN_KEEPALIVE void md_a11y_focus(const char* id) {
  if (!mirror || !id) return;
  mirroredApp->access.focus(id);
  mirror->sync();
}

// Tab (or Shift+Tab) in the page's text field: the app moves on from the field.
EMSCRIPTEN_KEEPALIVE void md_a11y_tab(int backwards) {
  if (!mirror) return;
  mirroredApp->keyDown(backwards ? md::Key::ShiftTab : md::Key::Tab);
  mirror->sync();
}

}  // extern "C"
