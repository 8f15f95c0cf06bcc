#pragma once
// Turns SDL events into the app's input: mouse and touch become the stage's one touch
// point (mapped through the letterbox), the wheel moves what is under the pointer, keys
// become Back / Enter / Backspace and the keyboard's Tab, arrows, Page Up/Down and Space, typed,
// pasted and composed text goes to the focused input, and the platform's text input
// follows the stage's focus. The overlays hear each touch and Back before the app.
#include <optional>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/sdl/window/letterbox.h"
#include "platform/sdl/window/overlay.h"
#include "stage/element.h"

namespace md {
class App;
}

namespace md::sdl {

// The app's key for an SDL key code (Tab with Shift is Shift+Tab); none for keys the app
// does not hear about.
std::optional<Key> keyFor(SDL_Keycode code, Uint16 modifiers = KMOD_NONE);

class InputRouter {
 public:
  // Installs itself as the stage's focus observer. `overlays`, top first, outlive it.
  InputRouter(App& app, Overlays overlays);
  ~InputRouter();
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  // The window's size in points (events and the text-input rectangle use them) and in
  // pixels (what is drawn); the stage is letterboxed into the pixels.
  void setWindowSize(int pointsW, int pointsH, int pixelsW, int pixelsH);
  // The edges of the window a notch or a rounded corner may hide, in points (none on the
  // desktop): the stage keeps out of them.
  struct SafeInsets {
    double top = 0, right = 0, bottom = 0, left = 0;
  };
  void setSafeInsets(const SafeInsets& insets);
  const Letterbox& letterbox() const { return box_; }
  // A box on the stage in window points.
  struct PointsBox {
    double x, y, w, h;
  };
  PointsBox inPoints(const Element::Box& b) const;

  void handle(const SDL_Event& event);
  // The window was closed, or Back was not taken by the app.
  bool quitRequested() const { return quit_; }
  // Something outside the stage changed (resize, expose): draw again.
  bool takeRedrawRequest();

  // The last rectangle given to SDL_SetTextInputRect, in window points.
  const SDL_Rect& textInputRect() const { return textRect_; }

 private:
  // The overlay that holds the app now, if any.
  Overlay* holding() const;

  void touchBegin(double px, double py);
  void touchMove(double px, double py);
  void touchEnd(double px, double py);
  void key(const SDL_KeyboardEvent& k);
  void wheel(const SDL_MouseWheelEvent& w);
  void paste();
  void focusChanged(const Element* input);

  App& app_;
  std::vector<Overlay*> overlays_;
  Letterbox box_;
  double perPointX_ = 1, perPointY_ = 1;
  double pixelsW_ = 0, pixelsH_ = 0;
  // Where the touch in progress went: an overlay, the app (ownedByApp_), or nowhere.
  Overlay* owner_ = nullptr;
  bool ownedByApp_ = false;
  bool mouseDown_ = false;
  std::pair<double, double> pointer_{0, 0};  // where the mouse was last seen, in window pixels
  std::optional<SDL_FingerID> finger_;
  SDL_Rect textRect_{0, 0, 0, 0};
  bool quit_ = false;
  bool redraw_ = false;
  SafeInsets safe_;
};

}  // namespace md::sdl
