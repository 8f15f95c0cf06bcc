#pragma once
// The touch UI: one tree of elements, handler binding, single-point touch dispatch,
// taps, keys, text input focus, and the clips that advance one frame per tick.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "stage/element.h"

namespace md {

inline constexpr double kStageWidth = 960;
inline constexpr double kStageHeight = 1704;

// A finger is wider than a small control. A control narrower or shorter than kMinTouchSize
// (48 CSS px on a phone 360 CSS px wide) takes touches up to kTouchReach beyond its drawn
// box, and out to kMinTouchSize in all, where no other control is drawn; where such areas
// meet, the nearer control's wins.
inline constexpr double kMinTouchSize = 128;
inline constexpr double kTouchReach = 24;

// Where the element takes touches: its drawn box, grown as above for a small control.
Element::Box touchArea(const Element& e);

class Stage {
 public:
  Stage();
  Element& root() { return root_; }
  const Element& root() const { return root_; }

  // "name" finds the shown element of that name, else the first made; "parent.name" looks
  // inside the element found for "parent".
  Element* find(std::string_view path);
  std::vector<Element*> findAll(std::string_view name);

  // Binds `fn` under `handlerName` to an event of `control`, or of the whole display when
  // control is null. Binding the same name to the same control and event again does nothing.
  void bind(const std::string& handlerName, Element* control, Event event, Handler fn);
  // Removes a whole-display binding (the Back-key handler before the app quits).
  void unbindDisplay(const std::string& handlerName, Event event);

  void touchBegin(double x, double y);
  void touchMove(double x, double y);
  void touchEnd(double x, double y);
  // Returns true when a handler cancelled the platform's default action for the key.
  bool keyDown(Key key);

  // Text for the focused input: checked as UTF-8, normalised, kept on one line.
  void typeText(std::string_view utf8);
  void setComposition(std::string_view utf8);
  // Takes the last `clusters` characters off the focused input.
  void backspace(std::size_t clusters = 1);
  void removeLastCodePoints(std::size_t count);
  Element* focusedInput() const { return focused_; }
  void focus(Element* input);
  void unfocus();

  // Clips.
  void play(Element& e, std::string_view label);  // from the start of a segment
  void play(Element& e);                          // go on from where it stands
  void stopAt(Element& e, std::string_view label);
  void tick();

  // Observers, for the driver: a clip started, an input focused or left.
  std::function<void(const Element&, const std::string& from)> onPlay;
  std::function<void(const Element* input)> onFocusChange;

  // The shown element with a handler for the event that a finger at the point means: the
  // topmost whose drawn box holds it, else the nearest whose touch area reaches it.
  Element* hitTest(double x, double y, Event event);

 private:
  void dispatch(Element* target, const EventInfo& info);
  void dispatchDisplay(const EventInfo& info);
  void setFocus(Element* input);
  Element* touchTarget(double x, double y, const std::function<bool(const Element&)>& takes);
  // An element leaves the tree: neither focus nor a pending tap may point at it.
  void forget(Element& e);

  Element root_;
  std::vector<Binding> display_;
  Element* focused_ = nullptr;
  Element* tapCandidate_ = nullptr;  // the control under the touch begin
};

}  // namespace md
