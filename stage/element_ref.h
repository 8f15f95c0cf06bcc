#pragma once
// Holds on elements that let go by themselves, so what a screen keeps of what it built can
// never point at a freed element, whoever clears the layer it stands in.
#include <cstddef>
#include <memory>

#include "stage/element.h"

namespace md {

// An element, or nothing once that element is destroyed (its layer cleared, a parent
// detached and dropped). Moved to another parent, the element is still held.
class ElementRef {
 public:
  ElementRef() = default;
  ElementRef(std::nullptr_t) {}
  ElementRef(Element* e) : element_(e) {
    if (!e) return;
    if (!e->life_) e->life_ = std::make_shared<const bool>(true);
    alive_ = e->life_;
  }

  Element* get() const { return alive_.expired() ? nullptr : element_; }
  operator Element*() const { return get(); }
  Element* operator->() const { return get(); }
  Element& operator*() const { return *get(); }

 private:
  Element* element_ = nullptr;
  std::weak_ptr<const bool> alive_;
};

// What a screen built, in one struct made afresh at each build: it reads as empty once the
// element it was built under is gone, so nothing in it outlives that element's layer.
template <class Parts>
class Built {
 public:
  // A fresh, empty struct for what is built under `anchor` from now on.
  Parts& rebuild(Element& anchor) {
    anchor_ = &anchor;
    parts_ = std::make_unique<Parts>();
    return *parts_;
  }
  Parts* get() { return anchor_ ? parts_.get() : nullptr; }
  const Parts* get() const { return anchor_ ? parts_.get() : nullptr; }
  Parts* operator->() { return get(); }
  const Parts* operator->() const { return get(); }
  Parts& operator*() { return *get(); }
  const Parts& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  ElementRef anchor_;
  std::unique_ptr<Parts> parts_;  // a pointer, so a screen may declare Parts in its .cpp
};

}  // namespace md
