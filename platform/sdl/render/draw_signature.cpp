/*
 * Folds an element tree into one 64-bit hash. addDrawList() walks the tree depth first, parent
 * before children, and feeds what shows to SignatureHash, whose result depends on the order of the
 * calls.
 */
#include "platform/sdl/render/draw_signature.h"

#include <cstring>

#include "stage/element.h"

namespace md::sdl {

void SignatureHash::add(std::string_view bytes) {
  // The length goes first so that "ab" then "c" is hashed differently from "a" then "bc".
  add(static_cast<std::uint64_t>(bytes.size()));
  for (char c : bytes) {
    h_ ^= static_cast<unsigned char>(c);
    h_ *= 1099511628211ull;
  }
}

void SignatureHash::add(std::uint64_t v) {
  for (int i = 0; i < 8; ++i) {
    h_ ^= (v >> (8 * i)) & 0xFF;
    h_ *= 1099511628211ull;
  }
}

void SignatureHash::add(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  add(bits);
}

bool hiddenByClip(const Element& e) { return e.clip && e.clip->hiddenAtRest && !e.clip->playing; }

void addDrawList(SignatureHash& h, const Element& e) {
  // The same rules as drawing: what is skipped there cannot change the picture.
  if (!e.visible || e.opacity <= 0 || hiddenByClip(e)) {
    // A skipped element still adds a 0, so hiding one changes what is hashed.
    h.add(std::uint64_t{0});
    return;
  }
  h.add(std::uint64_t{1});
  for (double v : {e.x, e.y, e.width, e.height, e.anchorX, e.anchorY, e.opacity, e.rotation()}) h.add(v);
  h.add(e.artwork);
  h.add(e.palette);
  if (e.clip) {
    h.add(e.clip->label());
    h.add(e.clip->playing);
    // Playing hints and flashes animate frame by frame.
    if (e.clip->hiddenAtRest) h.add(static_cast<std::uint64_t>(e.clip->frame));
  } else {
    h.add(e.look);
  }
  h.add(e.hasText);
  h.add(e.isInput);
  if (e.hasText || e.isInput) {
    h.add(e.text);
    h.add(e.composition);
    h.add(e.focused);
    e.style.hashInto(h);
  }
  // The count marks where this element's children end, so moving a child up a level changes what
  // is hashed.
  h.add(static_cast<std::uint64_t>(e.children().size()));
  for (const auto& c : e.children()) addDrawList(h, *c);
}

}  // namespace md::sdl
