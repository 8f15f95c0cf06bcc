/*
 * Keeps a tree of elements in which parents own their children and each child points back up.
 * Walking those back pointers gives visibility, stage position and rotation, and finds the root,
 * which hands out serials and hears of departures. Both ways out of the tree, detach() and
 * clearChildren(), report through leaving() while the elements are still linked.
 */
#include "stage/element.h"

#include <algorithm>
#include <cmath>

namespace md {
namespace {
const std::string kNoLabel;
}  // namespace

// fmod keeps the sign and leaves less than one turn, so a single correction is enough: 190 becomes
// -170 and -540 becomes -180. Both ends of the range stay as they are, and NaN or infinity becomes
// 0.
double normalizeDegrees(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  if (degrees >= -180 && degrees <= 180) return degrees;
  double r = std::fmod(degrees, 360.0);
  if (r > 180) r -= 360;
  if (r < -180) r += 360;
  return r;
}

const ClipSegment* Clip::find(std::string_view wanted) const {
  for (const ClipSegment& s : segments)
    if (s.label == wanted) return &s;
  return nullptr;
}

const std::string& Clip::label() const {
  return segment >= 0 && segment < static_cast<int>(segments.size()) ? segments[segment].label : kNoLabel;
}

double Clip::progress() const {
  if (segment < 0 || segment >= static_cast<int>(segments.size())) return 0;
  // A length below 1 counts as 1, so the division never meets zero.
  int len = std::max(1, segments[segment].length);
  return static_cast<double>(frame) / len;
}

void Element::setRotation(double degrees) { rotation_ = normalizeDegrees(degrees); }

Element& Element::add(std::unique_ptr<Element> child) {
  child->parent_ = this;
  // An element that was detached and is added again keeps its number, and so its place in the
  // creation order.
  if (child->serial_ == 0) {
    Element* root = this;
    while (root->parent_) root = root->parent_;
    child->serial_ = ++root->lastSerial_;
  }
  children_.push_back(std::move(child));
  return *children_.back();
}

Element& Element::add(std::string childName) { return add(std::make_unique<Element>(std::move(childName))); }

std::unique_ptr<Element> Element::detach(Element& c) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == &c; });
  if (it == children_.end()) return nullptr;
  leaving(c);
  std::unique_ptr<Element> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  return out;
}

void Element::clearChildren() {
  for (const auto& c : children_) leaving(*c);
  children_.clear();
}

void Element::leaving(Element& subtree) {
  const Element* root = this;
  while (root->parent_) root = root->parent_;
  if (!root->onLeave_) return;
  // Descendants are reported too, since the hook's owner may hold a pointer to one deep inside the
  // subtree.
  std::vector<Element*> pending{&subtree};
  while (!pending.empty()) {
    Element* e = pending.back();
    pending.pop_back();
    root->onLeave_(*e);
    for (const auto& c : e->children_) pending.push_back(c.get());
  }
}

Element* Element::child(std::string_view childName) const {
  for (const auto& c : children_)
    if (c->name == childName) return c.get();
  return nullptr;
}

bool Element::shown() const {
  for (const Element* e = this; e; e = e->parent_)
    if (!e->visible) return false;
  return true;
}

void Element::stagePosition(double& sx, double& sy) const {
  sx = x;
  sy = y;
  for (const Element* p = parent_; p; p = p->parent_) {
    // Turns the offset by the parent's rotation, then adds the parent's pivot: under a parent at
    // (100, 0) turned 90 degrees, a child at (10, 0) lands on (100, 10).
    double a = p->rotation_ * M_PI / 180.0;
    double rx = sx * std::cos(a) - sy * std::sin(a);
    double ry = sx * std::sin(a) + sy * std::cos(a);
    sx = rx + p->x;
    sy = ry + p->y;
  }
}

double Element::stageRotation() const {
  double r = 0;
  for (const Element* e = this; e; e = e->parent_) r += e->rotation_;
  return normalizeDegrees(r);
}

Element::Box Element::stageBounds() const {
  double sx, sy;
  stagePosition(sx, sy);
  double left = sx - anchorX * width, top = sy - anchorY * height;
  return {left, top, left + width, top + height};
}

bool Element::hasHandler(Event e) const {
  return std::any_of(bindings_.begin(), bindings_.end(), [&](const Binding& b) { return b.event == e; });
}

}  // namespace md
