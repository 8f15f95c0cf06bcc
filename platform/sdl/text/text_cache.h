#pragma once
// The stage's texts as textures, kept while they show: a text is painted once and then only
// copied, until a frame passes without it. Keyed by a hash of the request, so a frame that
// finds its texts costs no string building.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/sdl/text/text_painter.h"

namespace md::sdl {

// Tells every request apart from every other at the same scale.
std::uint64_t textHash(const TextRequest& request, double scale);

class TextCache {
 public:
  struct Entry {
    TextImage image;
    std::uint64_t hash = 0;  // textHash of its request: its identity in a frame's list
    long usedInFrame = 0;
  };

  explicit TextCache(TextPainter& painter) : painter_(painter) {}

  // Starts a frame: what is used from now on is kept past it; the texts kept for later
  // by the last one are let go.
  void beginFrame(long frame);
  // The request's picture at that scale, painted now unless it is kept.
  const Entry& get(const TextRequest& request, double scale);
  // A text that does not show yet: kept when it is (true), else, with `later`, painted by
  // paintLater.
  bool keepOrLater(const TextRequest& request, double scale, bool later);
  bool hasLater() const { return !later_.empty(); }
  // Paints texts kept for later, one at a time while `timeLeft` allows.
  void paintLater(const std::function<bool()>& timeLeft);
  // Lets go of every text the frame did not use: it is gone or has changed.
  void forgetUnused();
  void clear() { texts_.clear(); }
  std::size_t size() const { return texts_.size(); }

 private:
  struct Key {
    std::string text;
    TextRequest shape;  // the request but for its text, which `text` holds
    double scale = 0;
    std::uint64_t hash = 0;
    TextRequest request() const;
  };
  struct Lookup {
    const TextRequest& request;
    double scale;
    std::uint64_t hash;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const Key& k) const { return k.hash; }
    std::size_t operator()(const Lookup& l) const { return l.hash; }
  };
  struct KeyEqual {
    using is_transparent = void;
    bool operator()(const Key& a, const Key& b) const;
    bool operator()(const Lookup& a, const Key& b) const;
    bool operator()(const Key& a, const Lookup& b) const { return (*this)(b, a); }
  };
  static Key keyOf(const Lookup& l);

  TextPainter& painter_;
  std::unordered_map<Key, Entry, KeyHash, KeyEqual> texts_;
  std::unordered_set<Key, KeyHash, KeyEqual> later_;  // off the stage in this frame, not painted yet
  long frame_ = 0;
};

}  // namespace md::sdl
