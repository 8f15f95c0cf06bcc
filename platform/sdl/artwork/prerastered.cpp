/*
 * Writes and searches bundles: entries laid end to end, each a name and its packed bytes, both
 * preceded by a 32-bit little-endian length. A search walks from the front and returns a view into
 * the bundle, which must outlive it.
 */
#include "platform/sdl/artwork/prerastered.h"

#include <cstdint>


namespace md::sdl {
namespace {

void put32(std::string& out, std::size_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
bool get32(std::string_view& in, std::size_t& v) {
  if (in.size() < 4) return false;
  v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::size_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  in.remove_prefix(4);
  return true;
}

}  // namespace

std::string prerasteredName(std::string_view file, int pixelWidth, int pixelHeight) {
  std::string name(file);
  name.append("@").append(std::to_string(pixelWidth)).append("x").append(std::to_string(pixelHeight));
  return name;
}

void appendToBundle(std::string& bundle, std::string_view name, std::string_view packed) {
  put32(bundle, name.size());
  bundle.append(name);
  put32(bundle, packed.size());
  bundle.append(packed);
}

std::string_view findInBundle(std::string_view bundle, std::string_view name) {
  std::size_t n, size;
  // Lengths are compared with what is left before they are used, so a cut-off bundle ends the
  // search. With duplicate names the first entry is the one found.
  while (get32(bundle, n) && n <= bundle.size()) {
    const std::string_view entry = bundle.substr(0, n);
    bundle.remove_prefix(n);
    if (!get32(bundle, size) || size > bundle.size()) break;
    if (entry == name) return bundle.substr(0, size);
    bundle.remove_prefix(size);
  }
  return {};
}

}  // namespace md::sdl
