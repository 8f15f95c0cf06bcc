/*
 * Picks the skin for an element's template artwork and writes that skin's colours into the SVG
 * text in one pass from front to back.
 */
#include "platform/sdl/artwork/palette.h"

#include <algorithm>

#include "stage/element.h"

namespace md::sdl {

const Palette* findPalette(std::string_view skin) { return findSkin(skin); }

std::string_view skinFor(const Element& e) {
  if (findPalette(e.palette)) return e.palette;
  // A clip's label stands in for the look entirely: when it names no skin, the look is not tried
  // and the result is "red".
  std::string_view look = e.clip ? std::string_view(e.clip->label()) : std::string_view(e.look);
  if (findPalette(look)) return look;
  return "red";
}

bool isTemplate(std::string_view svg) {
  for (std::string_view token : {"@main@", "@dark@", "@light@", "@accent@"})
    if (svg.find(token) != std::string_view::npos) return true;
  return false;
}

std::string recolour(std::string_view svg, const Palette& p) {
  const std::pair<std::string_view, std::string_view> tokens[] = {
      {"@main@", p.main}, {"@dark@", p.dark}, {"@light@", p.light}, {"@accent@", p.accent}};
  std::string out;
  out.reserve(svg.size());
  // Copied in runs up to each '@': a character at a time is slow on large pictures.
  std::size_t i = 0;
  while (i < svg.size()) {
    // With no '@' left, find gives npos, which min turns into the end of the text.
    const std::size_t at = std::min(svg.find('@', i), svg.size());
    out.append(svg.substr(i, at - i));
    i = at;
    if (i == svg.size()) break;
    // An '@' that starts no token is copied as it is, and the scan moves on by one character.
    std::size_t taken = 1;
    std::string_view put = svg.substr(i, 1);
    for (auto [token, colour] : tokens) {
      if (svg.substr(i, token.size()) == token) {
        taken = token.size();
        put = colour;
        break;
      }
    }
    out.append(put);
    i += taken;
  }
  return out;
}

}  // namespace md::sdl
