#include "app/access/accessibility.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"

namespace md {
namespace {

constexpr double kRingGap = 10;     // between the control's box and the ring
constexpr double kRingWidth = 6;    // the ring's line
constexpr int kMostWheelSteps = 10;  // one wheel event moves at most this far

struct Bar {
  const char* name;
  // The bar's box from the ring's outer box: which edges it takes.
  bool top, bottom, left, right;
};
constexpr Bar kBars[] = {
    {"top", true, false, true, true},
    {"bottom", false, true, true, true},
    {"left", true, true, true, false},
    {"right", true, true, false, true},
};

struct KeyMove {
  Key key;
  SemanticAction action;
};
constexpr KeyMove kMoves[] = {
    {Key::Up, SemanticAction::Increase},       {Key::Right, SemanticAction::Increase},
    {Key::PageUp, SemanticAction::Increase},   {Key::Down, SemanticAction::Decrease},
    {Key::Left, SemanticAction::Decrease},     {Key::PageDown, SemanticAction::Decrease},
};

}  // namespace

Accessibility::Accessibility(App& app) : app_(app) {}

void Accessibility::build(Element& effects) {
  Element& ring = effects.add("focusring");
  ring.visible = false;
  for (const Bar& b : kBars) ring.add(b.name).artwork = "focus_bar";
  ring_ = &ring;
}

const Semantics& Accessibility::refresh() {
  scratch_.clear();
  const auto& screens = app_.screens();
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const std::size_t from = scratch_.size();
    screens[i]->describe(scratch_);
    for (std::size_t j = from; j < scratch_.size(); ++j) scratch_[j].owner = i;
  }
  // The screens' own controls first; what every screen shares (the menu button) after them.
  std::stable_partition(scratch_.begin(), scratch_.end(), [](const SemanticNode& n) { return n.owner != 0; });
  const bool focusGone = !semantics_.focus.empty() &&
                         std::none_of(scratch_.begin(), scratch_.end(),
                                      [&](const SemanticNode& n) { return n.id == semantics_.focus; });
  if (focusGone || scratch_ != semantics_.nodes) {
    semantics_.nodes.swap(scratch_);
    if (focusGone) semantics_.focus.clear();
    ++semantics_.generation;
  }
  placeRing();
  return semantics_;
}

const SemanticNode* Accessibility::find(std::string_view id) const {
  for (const SemanticNode& n : semantics_.nodes)
    if (n.id == id) return &n;
  return nullptr;
}

std::string spokenText(const App& app, std::string_view key) {
  return app.content().texts(app.state.settings.language).ui(key);
}

std::string spokenScore(const App& app) {
  return spokenText(app, "a11y.score") + ": " + std::to_string(app.state.result.needlePercent.value_or(0)) + "%";
}

void tapMiddleOf(Stage& stage, const Element::Box& box) {
  const double x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
  stage.touchBegin(x, y);
  stage.touchEnd(x, y);
}

bool Accessibility::act(std::string_view id, SemanticAction action) {
  if (app_.hasQuit()) return false;
  refresh();
  const SemanticNode* found = find(id);
  if (!found || !found->enabled) return false;
  const SemanticNode n = *found;  // the action may rebuild the list
  bool done = app_.screens()[n.owner]->act(n, action);
  if (!done && action == SemanticAction::Activate && n.role != Role::Text && n.role != Role::Heading) {
    tapMiddleOf(app_.stage, n.box);
    done = true;
  }
  refresh();
  // Moving through the pages takes the focus along to the page now in view.
  if (done && n.role == Role::Page && semantics_.focus == n.id) {
    for (const SemanticNode& p : semantics_.nodes)
      if (p.role == Role::Page && p.current) semantics_.focus = p.id;
    ++semantics_.generation;
    placeRing();
  }
  return done;
}

void Accessibility::focus(std::string_view id) {
  refresh();
  const SemanticNode* n = find(id);
  const std::string now = n ? n->id : std::string();
  if (now == semantics_.focus) return;
  // Leaving a field being typed in closes its keyboard, as a tap elsewhere does.
  if (app_.stage.focusedInput()) app_.stage.unfocus();
  semantics_.focus = now;
  ++semantics_.generation;
  if (n && n->role == Role::TextField) tapMiddleOf(app_.stage, n->box);
  refresh();
}

void Accessibility::moveFocus(int step) {
  refresh();
  std::vector<const SemanticNode*> order;
  for (const SemanticNode& n : semantics_.nodes)
    if (takesFocus(n.role) && n.enabled) order.push_back(&n);
  if (order.empty()) return;
  // A field a finger opened is where the keyboard starts from.
  std::string from = semantics_.focus;
  if (from.empty() && app_.stage.focusedInput()) from = app_.stage.focusedInput()->name;
  const auto at = std::find_if(order.begin(), order.end(), [&](const SemanticNode* n) { return n->id == from; });
  const int count = static_cast<int>(order.size());
  int next = step > 0 ? 0 : count - 1;
  if (at != order.end()) next = ((static_cast<int>(at - order.begin()) + step) % count + count) % count;
  const std::string id = order[static_cast<std::size_t>(next)]->id;
  focus(id);
}

bool Accessibility::keyDown(Key key) {
  if (key == Key::Tab || key == Key::ShiftTab) {
    moveFocus(key == Key::Tab ? 1 : -1);
    return true;
  }
  if (semantics_.focus.empty()) return false;
  if (key == Key::Enter || key == Key::Space) {
    // A field being typed in keeps Enter (it closes the keyboard) and the space it types.
    if (app_.stage.focusedInput()) return false;
    return act(semantics_.focus, SemanticAction::Activate);
  }
  for (const KeyMove& m : kMoves) {
    if (m.key != key) continue;
    if (app_.stage.focusedInput()) return false;
    const std::string id = semantics_.focus;
    return act(id, m.action);
  }
  return false;
}

void Accessibility::touched() {
  if (semantics_.focus.empty()) return;
  semantics_.focus.clear();
  ++semantics_.generation;
  placeRing();
}

void Accessibility::wheel(double x, double y, double dy) {
  refresh();
  const double notches = std::fabs(dy);
  if (!(notches >= 0.5)) return;  // no whole notch (or not a number)
  const int steps = notches >= kMostWheelSteps ? kMostWheelSteps : static_cast<int>(std::lround(notches));
  const SemanticNode* over = nullptr;
  for (const SemanticNode& n : semantics_.nodes)
    if (n.role == Role::Slider && n.enabled && n.box.contains(x, y)) over = &n;
  // Away from every slider, the wheel moves the one with the focus.
  if (!over)
    if (const SemanticNode* f = find(semantics_.focus); f && f->role == Role::Slider) over = f;
  if (!over) return;
  const std::string id = over->id;
  for (int i = 0; i < steps; ++i) act(id, dy > 0 ? SemanticAction::Increase : SemanticAction::Decrease);
}

void Accessibility::announce(std::string text) {
  semantics_.announcement.text = std::move(text);
  ++semantics_.announcement.serial;
  ++semantics_.generation;
}

void Accessibility::afterTick() {
  if (!semantics_.focus.empty()) refresh();
}

void Accessibility::placeRing() {
  if (!ring_) return;
  const SemanticNode* n = semantics_.focus.empty() ? nullptr : find(semantics_.focus);
  ring_->visible = n != nullptr;
  if (!n) return;
  // Kept on the stage, so a control at its edge still shows the whole ring.
  const double l = std::max(0.0, n->box.left - kRingGap - kRingWidth);
  const double t = std::max(0.0, n->box.top - kRingGap - kRingWidth);
  const double r = std::min(kStageWidth, n->box.right + kRingGap + kRingWidth);
  const double b = std::min(kStageHeight, n->box.bottom + kRingGap + kRingWidth);
  for (std::size_t i = 0; i < std::size(kBars); ++i) {
    const Bar& bar = kBars[i];
    Element& e = *ring_->children()[i];
    const double left = bar.left ? l : r - kRingWidth, right = bar.right ? r : l + kRingWidth;
    const double top = bar.top ? t : b - kRingWidth, bottom = bar.bottom ? b : t + kRingWidth;
    e.x = (left + right) / 2;
    e.y = (top + bottom) / 2;
    e.width = right - left;
    e.height = bottom - top;
  }
}

}  // namespace md
