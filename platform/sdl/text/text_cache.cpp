/*
 * Keeps painted texts for as long as successive frames ask for them. beginFrame sets the frame
 * number that get, keepOrLater and paintLater stamp on entries; forgetUnused drops entries with
 * another number, so it must come after the frame's lookups. Texts queued by keepOrLater wait in
 * later_ until paintLater moves them to texts_ or the next beginFrame discards them.
 */
#include "platform/sdl/text/text_cache.h"

#include "platform/sdl/render/draw_signature.h"

namespace md::sdl {

std::uint64_t textHash(const TextRequest& r, double scale) {
  SignatureHash h;
  h.add(r.text);
  h.add(static_cast<std::uint64_t>(r.compositionStart));
  r.style.hashInto(h);
  for (double v : {r.boxWidth, r.boxHeight, scale}) h.add(v);
  h.add(r.caret);
  h.add(r.showEnd);
  return h.value();
}

TextRequest TextCache::Key::request() const {
  TextRequest r = shape;
  r.text = text;
  return r;
}

bool TextCache::KeyEqual::operator()(const Key& a, const Key& b) const {
  // The hash is compared first, so requests are rebuilt only when it matches; the full comparison
  // then keeps colliding texts apart.
  return a.hash == b.hash && a.scale == b.scale && a.request() == b.request();
}

bool TextCache::KeyEqual::operator()(const Lookup& a, const Key& b) const {
  return a.hash == b.hash && a.scale == b.scale && a.request == b.request();
}

TextCache::Key TextCache::keyOf(const Lookup& l) {
  Key k{std::string(l.request.text), l.request, l.scale, l.hash};
  k.shape.text = {};
  return k;
}

void TextCache::beginFrame(long frame) {
  frame_ = frame;
  later_.clear();
}

const TextCache::Entry& TextCache::get(const TextRequest& request, double scale) {
  const Lookup l{request, scale, textHash(request, scale)};
  auto it = texts_.find(l);
  if (it == texts_.end()) it = texts_.emplace(keyOf(l), Entry{painter_.paint(request, scale), l.hash}).first;
  it->second.usedInFrame = frame_;
  return it->second;
}

bool TextCache::keepOrLater(const TextRequest& request, double scale, bool later) {
  const Lookup l{request, scale, textHash(request, scale)};
  if (auto it = texts_.find(l); it != texts_.end()) {
    it->second.usedInFrame = frame_;
    return true;
  }
  if (later && later_.find(l) == later_.end()) later_.insert(keyOf(l));
  return false;
}

void TextCache::paintLater(const std::function<bool()>& timeLeft) {
  while (!later_.empty() && timeLeft()) {
    // Elements of a set are const, so the node is extracted to let its key be moved into texts_;
    // its hash is read before that move.
    auto node = later_.extract(later_.begin());
    Entry painted{painter_.paint(node.value().request(), node.value().scale), node.value().hash, frame_};
    texts_.try_emplace(std::move(node.value()), std::move(painted));
  }
}

void TextCache::forgetUnused() {
  std::erase_if(texts_, [this](const auto& kv) { return kv.second.usedInFrame != frame_; });
}

}  // namespace md::sdl
