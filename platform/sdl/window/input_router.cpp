#include "platform/sdl/window/input_router.h"

#include <algorithm>

#include <cmath>

#include "app/app.h"
#include "stage/stage.h"

namespace md::sdl {
namespace {

struct KeyRule {
  SDL_Keycode code;
  Key key;
};
// Escape stands in for a phone's Back key on a desktop.
constexpr KeyRule kKeys[] = {
    {SDLK_ESCAPE, Key::Back},     {SDLK_AC_BACK, Key::Back},     {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},  {SDLK_BACKSPACE, Key::Backspace}, {SDLK_TAB, Key::Tab},
    {SDLK_UP, Key::Up},           {SDLK_DOWN, Key::Down},        {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},     {SDLK_SPACE, Key::Space},      {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
};

// Held down, these go on as a keyboard repeats them; a held Back must not leave several
// screens, nor a held Enter press a button again and again.
bool repeats(Key key) {
  return key != Key::Back && key != Key::Enter && key != Key::Space && key != Key::Other;
}

}  // namespace

std::optional<Key> keyFor(SDL_Keycode code, Uint16 modifiers) {
  for (const KeyRule& r : kKeys)
    if (r.code == code) return r.key == Key::Tab && (modifiers & KMOD_SHIFT) ? Key::ShiftTab : r.key;
  return std::nullopt;
}

InputRouter::InputRouter(App& app, Overlays overlays) : app_(app), overlays_(overlays.begin(), overlays.end()) {
  app_.stage.onFocusChange = [this](const Element* input) { focusChanged(input); };
}

InputRouter::~InputRouter() { app_.stage.onFocusChange = nullptr; }

void InputRouter::setWindowSize(int pointsW, int pointsH, int pixelsW, int pixelsH) {
  pixelsW_ = pixelsW;
  pixelsH_ = pixelsH;
  perPointX_ = pointsW > 0 && pixelsW > 0 ? static_cast<double>(pixelsW) / pointsW : 1;
  perPointY_ = pointsH > 0 && pixelsH > 0 ? static_cast<double>(pixelsH) / pointsH : 1;
  // The stage fits within what the screen's safe areas leave, centred there; the backdrops'
  // bleed fills the rest.
  const double left = safe_.left * perPointX_, top = safe_.top * perPointY_;
  const double innerW = pixelsW - left - safe_.right * perPointX_;
  const double innerH = pixelsH - top - safe_.bottom * perPointY_;
  box_ = fitStage(innerW, innerH, kStageWidth, kStageHeight);
  box_.left += left;
  box_.top += top;
  // A field being edited keeps its keyboard rectangle in step with the window.
  if (const Element* input = app_.stage.focusedInput()) focusChanged(input);
}

void InputRouter::setSafeInsets(const SafeInsets& insets) {
  if (insets.top == safe_.top && insets.right == safe_.right && insets.bottom == safe_.bottom && insets.left == safe_.left)
    return;
  safe_ = insets;
  const int pointsW = static_cast<int>(std::lround(pixelsW_ / perPointX_));
  const int pointsH = static_cast<int>(std::lround(pixelsH_ / perPointY_));
  setWindowSize(pointsW, pointsH, static_cast<int>(pixelsW_), static_cast<int>(pixelsH_));
  redraw_ = true;
}

InputRouter::PointsBox InputRouter::inPoints(const Element::Box& b) const {
  double l, t, r, bo;
  box_.toWindow(b.left, b.top, l, t);
  box_.toWindow(b.right, b.bottom, r, bo);
  return {l / perPointX_, t / perPointY_, (r - l) / perPointX_, (bo - t) / perPointY_};
}

bool InputRouter::takeRedrawRequest() {
  bool r = redraw_;
  redraw_ = false;
  return r;
}

void InputRouter::focusChanged(const Element* input) {
  if (!input) {
    SDL_StopTextInput();
    return;
  }
  // Tell the platform where the field is before the keyboard comes up, so it stays clear of it.
  const PointsBox r = inPoints(input->stageBounds());
  textRect_ = {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)), static_cast<int>(std::lround(r.w)),
               static_cast<int>(std::lround(r.h))};
  SDL_SetTextInputRect(&textRect_);
  SDL_StartTextInput();
}

Overlay* InputRouter::holding() const {
  for (Overlay* o : overlays_)
    if (o->holdsApp()) return o;
  return nullptr;
}

void InputRouter::touchBegin(double px, double py) {
  double x, y;
  box_.toStage(px, py, x, y);
  for (Overlay* o : overlays_) {
    if (o->touchBegin(x, y)) {
      owner_ = o;
      return;
    }
  }
  ownedByApp_ = true;
  app_.touchBegin(x, y);
}

void InputRouter::touchMove(double px, double py) {
  if (!ownedByApp_) return;
  double x, y;
  box_.toStage(px, py, x, y);
  app_.touchMove(x, y);
}

void InputRouter::touchEnd(double px, double py) {
  double x, y;
  box_.toStage(px, py, x, y);
  // The whole touch goes where it began, even if an ad appeared meanwhile.
  if (owner_) owner_->touchEnd(x, y);
  if (ownedByApp_) app_.touchEnd(x, y);
  owner_ = nullptr;
  ownedByApp_ = false;
}

void InputRouter::key(const SDL_KeyboardEvent& k) {
  if (Overlay* over = holding()) {
    if (!k.repeat && keyFor(k.keysym.sym) == Key::Back) over->back();
    return;
  }
  const bool ctrl = (k.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
  if (ctrl && k.keysym.sym == SDLK_v) {
    paste();
    return;
  }
  const Key key = keyFor(k.keysym.sym, k.keysym.mod).value_or(Key::Other);
  if (k.repeat && !repeats(key)) return;
  if (key == Key::Back)
    for (Overlay* o : overlays_)
      if (o->back()) return;
  const bool suppressed = app_.keyDown(key);
  // The platform's default for an untaken Back is to leave the app.
  if (key == Key::Back && !suppressed) {
    app_.quit();
    quit_ = true;
  }
}

void InputRouter::wheel(const SDL_MouseWheelEvent& w) {
  if (holding() || owner_ || ownedByApp_) return;
  double x, y;
  box_.toStage(pointer_.first, pointer_.second, x, y);
  const int notches = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -w.y : w.y;
  app_.wheel(x, y, notches);
}

void InputRouter::paste() {
  if (!app_.stage.focusedInput() || !SDL_HasClipboardText()) return;
  char* text = SDL_GetClipboardText();
  if (!text) return;
  app_.typeText(text);
  SDL_free(text);
}

void InputRouter::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) redraw_ = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      redraw_ = true;
      break;
    // Touch screens send finger events and SDL's imitation mouse events: take the fingers.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_ || finger_) break;
      mouseDown_ = true;
      touchBegin(e.button.x * perPointX_, e.button.y * perPointY_);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointer_ = {e.motion.x * perPointX_, e.motion.y * perPointY_};
      if (!mouseDown_) break;
      touchMove(e.motion.x * perPointX_, e.motion.y * perPointY_);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      touchEnd(e.button.x * perPointX_, e.button.y * perPointY_);
      break;
    // Finger positions are fractions of the window; the first finger down is the touch point.
    case SDL_FINGERDOWN:
      if (finger_ || mouseDown_) break;
      finger_ = e.tfinger.fingerId;
      touchBegin(e.tfinger.x * pixelsW_, e.tfinger.y * pixelsH_);
      break;
    case SDL_FINGERMOTION:
      if (finger_ != e.tfinger.fingerId) break;
      touchMove(e.tfinger.x * pixelsW_, e.tfinger.y * pixelsH_);
      break;
    case SDL_FINGERUP:
      if (finger_ != e.tfinger.fingerId) break;
      finger_.reset();
      touchEnd(e.tfinger.x * pixelsW_, e.tfinger.y * pixelsH_);
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID) wheel(e.wheel);
      break;
    case SDL_KEYDOWN:
      key(e.key);
      break;
    case SDL_TEXTINPUT:
      if (!holding()) app_.typeText(e.text.text);
      break;
    case SDL_TEXTEDITING:
      app_.stage.setComposition(e.edit.text);
      break;
    default:
      break;
  }
}

}  // namespace md::sdl
