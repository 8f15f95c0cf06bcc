#pragma once
// Mirrors the app's description for screen readers into the page (web/site/mirror.js): real
// elements with their roles over the canvas, kept in step whenever the description changes,
// whose actions and focus come back to the app.
#include <cstdint>

namespace md {
class App;
}

namespace md::web {

class PageMirror {
 public:
  // The page's calls (md_a11y_act, md_a11y_focus) reach this app while the mirror lives.
  explicit PageMirror(App& app);
  ~PageMirror();
  PageMirror(const PageMirror&) = delete;
  PageMirror& operator=(const PageMirror&) = delete;

  // After a frame: looks again when the stage changed (or the focus or an announcement
  // moved), and tells the page only when the description changed.
  void afterFrame(long framesChanged);
  // Tells the page now, if anything changed.
  void sync();

 private:
  App& app_;
  std::uint64_t sent_ = 0;
  long frames_ = -1;
};

}  // namespace md::web
