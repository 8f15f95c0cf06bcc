/*
 * Turns touches, keys and typed text into handler calls on an element tree, and moves playing
 * clips on by one frame per tick. A touch runs the handlers of the element it hits, then the
 * display-wide ones; a tap is settled only when the touch ends, against the candidate kept from
 * its beginning. The candidate and the focused input are plain pointers, so the root's leave hook
 * clears them as their elements leave the tree. Handlers run from copied lists, because they may
 * bind others.
 */
#include "stage/stage.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "stage/text_edit.h"

namespace md {
namespace {

// Visits a parent before its children, in the order they were added. It iterates the live child
// lists, so f must not add or remove elements.
template <class F>
void walk(Element& e, F&& f) {
  f(e);
  for (const auto& c : e.children()) walk(*c, f);
}

}  // namespace

Stage::Stage() : root_("stage") {
  root_.width = kStageWidth;
  root_.height = kStageHeight;
  root_.anchorX = root_.anchorY = 0;
  root_.onLeave_ = [this](Element& e) { forget(e); };
}

void Stage::forget(Element& e) {
  if (&e == tapCandidate_) tapCandidate_ = nullptr;
  if (&e != focused_) return;
  // The screen that made the input is gone or going: no focus-out reaches its handlers.
  e.composition.clear();
  // onFocusChange still hears that nothing is focused.
  setFocus(nullptr);
}

// A dotted path is split at its last dot: "a.b.c" first settles on one "a.b", then looks for "c"
// at any depth below it. A shown match wins over hidden ones; with none shown, the earliest made
// is returned.
Element* Stage::find(std::string_view path) {
  auto dot = path.rfind('.');
  if (dot != std::string_view::npos) {
    Element* parent = find(path.substr(0, dot));
    if (!parent) return nullptr;
    std::string_view leaf = path.substr(dot + 1);
    Element* firstMade = nullptr;
    Element* shownOne = nullptr;
    walk(*parent, [&](Element& e) {
      if (&e == parent || e.name != leaf) return;
      if (!firstMade || e.serial() < firstMade->serial()) firstMade = &e;
      if (!shownOne && e.shown()) shownOne = &e;
    });
    return shownOne ? shownOne : firstMade;
  }
  std::vector<Element*> all = findAll(path);
  for (Element* e : all)
    if (e->shown()) return e;
  return all.empty() ? nullptr : all.front();
}

std::vector<Element*> Stage::findAll(std::string_view name) {
  std::vector<Element*> out;
  walk(root_, [&](Element& e) {
    if (e.name == name) out.push_back(&e);
  });
  std::sort(out.begin(), out.end(), [](Element* a, Element* b) { return a->serial() < b->serial(); });
  return out;
}

// Without a control the handler goes on the display-wide list. Binding the same name and event
// again keeps the first handler, so a repeated set-up does not make it run twice.
void Stage::bind(const std::string& handlerName, Element* control, Event event, Handler fn) {
  std::vector<Binding>& list = control ? control->bindings_ : display_;
  for (const Binding& b : list)
    if (b.name == handlerName && b.event == event) return;
  list.push_back({handlerName, event, std::move(fn)});
}

void Stage::unbindDisplay(const std::string& handlerName, Event event) {
  std::erase_if(display_, [&](const Binding& b) { return b.name == handlerName && b.event == event; });
}

Element::Box touchArea(const Element& e) {
  const Element::Box b = e.stageBounds();
  const double w = b.right - b.left, h = b.bottom - b.top;
  // A box of no size is no control a finger can see.
  if ((w >= kMinTouchSize && h >= kMinTouchSize) || w <= 0 || h <= 0) return b;
  // A box too small in one direction grows in both, on each side by kTouchReach or by half of what
  // it lacks, whichever is more.
  const double reachX = std::max(kTouchReach, (kMinTouchSize - w) / 2);
  const double reachY = std::max(kTouchReach, (kMinTouchSize - h) / 2);
  return {b.left - reachX, b.top - reachY, b.right + reachX, b.bottom + reachY};
}

namespace {

// Zero inside the box, otherwise the straight line to its nearest edge or corner: from (13, 14) to
// a box spanning 0 to 10 both ways it is hypot(3, 4) = 5.
double distanceTo(const Element::Box& b, double x, double y) {
  const double dx = std::max({b.left - x, 0.0, x - b.right});
  const double dy = std::max({b.top - y, 0.0, y - b.bottom});
  return std::hypot(dx, dy);
}

}  // namespace

Element* Stage::touchTarget(double x, double y, const std::function<bool(const Element&)>& takes) {
  // A finger on a drawn box is the topmost such box's (later in draw order is on top); a
  // finger on none is the nearest small control's that reaches it.
  Element* top = nullptr;
  Element* near = nullptr;
  double nearDistance = 0;
  std::function<void(Element&)> visit = [&](Element& e) {
    // A hidden element takes its whole subtree out of the search.
    if (!e.visible) return;
    if (takes(e)) {
      const Element::Box drawn = e.stageBounds();
      if (drawn.contains(x, y)) {
        top = &e;
      } else if (touchArea(e).contains(x, y)) {
        const double d = distanceTo(drawn, x, y);
        // At equal distances the later one visited wins, matching the topmost rule for drawn
        // boxes.
        if (!near || d <= nearDistance) {
          near = &e;
          nearDistance = d;
        }
      }
    }
    for (const auto& c : e.children()) visit(*c);
  };
  visit(root_);
  return top ? top : near;
}

Element* Stage::hitTest(double x, double y, Event event) {
  return touchTarget(x, y, [event](const Element& e) { return e.hasHandler(event); });
}

void Stage::dispatch(Element* target, const EventInfo& info) {
  if (!target) return;
  // A handler may rebuild the tree; copy the list and stop if the target goes away.
  std::vector<Handler> fns;
  for (const Binding& b : target->bindings())
    if (b.event == info.event) fns.push_back(b.fn);
  for (auto& fn : fns) fn(info);
}

void Stage::dispatchDisplay(const EventInfo& info) {
  // Handlers bound while this runs wait for the next event.
  std::vector<Handler> fns;
  for (const Binding& b : display_)
    if (b.event == info.event) fns.push_back(b.fn);
  for (auto& fn : fns) fn(info);
}

void Stage::touchBegin(double x, double y) {
  EventInfo info{Event::TouchBegin, x, y};
  if (focused_) {
    // Done before the targets are looked up, since focus-out handlers may change the tree that the
    // hit tests walk.
    if (!touchArea(*focused_).contains(x, y) || !focused_->shown()) unfocus();
  }
  Element* tapTarget = hitTest(x, y, Event::Tap);
  // An input takes taps of its own: a tap focuses it.
  Element* inputTarget = touchTarget(x, y, [](const Element& e) { return e.isInput; });
  // The later-made of the two wins: an input with serial 12 takes the tap from a button with
  // serial 9.
  if (inputTarget && (!tapTarget || inputTarget->serial() > tapTarget->serial())) tapTarget = inputTarget;
  // Stored before the handlers below run, so that if one of them removes the element, forget()
  // clears the candidate.
  tapCandidate_ = tapTarget;
  dispatch(hitTest(x, y, Event::TouchBegin), info);
  dispatchDisplay(info);
}

void Stage::touchMove(double x, double y) {
  EventInfo info{Event::TouchMove, x, y};
  dispatch(hitTest(x, y, Event::TouchMove), info);
  dispatchDisplay(info);
}

void Stage::touchEnd(double x, double y) {
  EventInfo info{Event::TouchEnd, x, y};
  dispatch(hitTest(x, y, Event::TouchEnd), info);
  dispatchDisplay(info);
  // A tap: the touch ended over the control it began on, and that control is still here
  // (one that left the tree meanwhile is forgotten).
  Element* candidate = std::exchange(tapCandidate_, nullptr);
  if (!candidate) return;
  // Checked after the touch-end handlers, which may have hidden the control. The reach counts here
  // too, so a finger that slid slightly off a small control still taps it.
  if (!candidate->shown() || !touchArea(*candidate).contains(x, y)) return;
  if (candidate->isInput) {
    focus(candidate);
    return;
  }
  dispatch(candidate, EventInfo{Event::Tap, x, y});
}

// Returns true when the platform default is to be cancelled. Keys the focused input uses up do not
// reach the display handlers.
bool Stage::keyDown(Key key) {
  if (focused_ && (key == Key::Back || key == Key::Enter)) {
    // As on a phone, Back first closes the keyboard.
    unfocus();
    return true;
  }
  if (focused_ && key == Key::Backspace) {
    backspace();
    return true;
  }
  bool suppressed = false;
  EventInfo info{Event::KeyDown};
  info.key = key;
  // Points at a local, so a handler must set it during the call and not keep it.
  info.suppressDefault = &suppressed;
  dispatchDisplay(info);
  return suppressed;
}

// The old input's focus-out handlers run before the new input's focus-in handlers; focusing the
// same input again does nothing.
void Stage::focus(Element* input) {
  if (input == focused_) return;
  if (focused_) unfocus();
  setFocus(input);
  if (input) dispatch(input, EventInfo{Event::FocusIn});
}

void Stage::unfocus() {
  Element* was = focused_;
  if (!was) return;
  was->composition.clear();
  // Cleared before the dispatch, so focus-out handlers already see no focused input, and an
  // unfocus() from inside one returns at once.
  setFocus(nullptr);
  dispatch(was, EventInfo{Event::FocusOut});
}

// Moves the flag and the pointer together and runs no focus-in or focus-out handlers; those are
// left to the callers.
void Stage::setFocus(Element* input) {
  if (focused_) focused_->focused = false;
  focused_ = input;
  if (focused_) focused_->focused = true;
  if (onFocusChange) onFocusChange(focused_);
}

void Stage::typeText(std::string_view utf8) {
  if (!focused_) return;
  focused_->composition.clear();
  // The filter gets the whole joined line, not just the new characters, so it can judge the full
  // text.
  std::string next = normalizedLine(focused_->text + std::string(utf8));
  focused_->text = focused_->inputFilter ? focused_->inputFilter(next) : next;
}

void Stage::setComposition(std::string_view utf8) {
  if (focused_) focused_->composition = normalizedLine(utf8);
}

void Stage::backspace(std::size_t clusters) {
  if (!focused_) return;
  focused_->text = withoutLastClusters(focused_->text, clusters);
}

void Stage::removeLastCodePoints(std::size_t count) {
  if (focused_) focused_->text = withoutLastCodePoints(focused_->text, count);
}

namespace {

// Puts the clip at the start of the labelled segment; false when it has none.
bool seek(Clip& c, std::string_view label) {
  // The first segment with the label wins. A miss leaves the clip untouched.
  for (std::size_t i = 0; i < c.segments.size(); ++i) {
    if (c.segments[i].label != label) continue;
    c.segment = static_cast<int>(i);
    c.frame = 0;
    return true;
  }
  return false;
}

}  // namespace

// Restarts the segment even when the clip is already playing.
void Stage::play(Element& e, std::string_view label) {
  if (!e.clip || !seek(*e.clip, label)) return;
  e.clip->playing = true;
  if (onPlay) onPlay(e, std::string(label));
}

// Goes on from the current frame; a clip already playing is left alone and onPlay is not called.
void Stage::play(Element& e) {
  if (!e.clip || e.clip->playing) return;
  e.clip->playing = true;
  if (onPlay) onPlay(e, e.clip->label());
}

void Stage::stopAt(Element& e, std::string_view label) {
  if (e.clip && seek(*e.clip, label)) e.clip->playing = false;
}

void Stage::tick() {
  walk(root_, [](Element& e) {
    if (!e.clip || !e.clip->playing) return;
    Clip& c = *e.clip;
    if (c.segment < 0 || c.segment >= static_cast<int>(c.segments.size())) {
      c.playing = false;
      return;
    }
    const ClipSegment& seg = c.segments[c.segment];
    // With length 3, frames 0, 1 and 2 show and the third tick ends the segment.
    if (++c.frame < seg.length) return;
    if (seg.loop) {
      c.frame = 0;
      return;
    }
    c.playing = false;
    // Reset before the seek, so a rest label that matches no segment leaves the clip stopped on
    // the first frame of the segment that ended.
    c.frame = 0;
    seek(c, c.rest);
  });
}

}  // namespace md
