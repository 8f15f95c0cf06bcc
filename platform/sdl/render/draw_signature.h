#pragma once
// A cheap fingerprint of everything that shows: when two frames have the same one, the
// second need not be drawn, so an idle screen costs next to nothing.
#include <cstdint>
#include <string_view>

namespace md {
class Element;
}

namespace md::sdl {

class SignatureHash {
 public:
  void add(std::string_view bytes);
  void add(double v);
  void add(std::uint64_t v);
  void add(bool v) { add(static_cast<std::uint64_t>(v)); }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 1469598103934665603ull;  // FNV-1a
};

// Whether the element's clip keeps it out of sight right now (a hint or flash at rest).
bool hiddenByClip(const Element& e);

// Adds every shown element under root (and root) with the properties that change its drawing.
void addDrawList(SignatureHash& h, const Element& root);

}  // namespace md::sdl
