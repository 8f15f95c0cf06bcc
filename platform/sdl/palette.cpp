/*
 * Picks a colour set for an element and fills it into SVG text. skinFor() yields a name that
 * findPalette() knows, and recolour() replaces the tokens that isTemplate() looks for, so both
 * token lists must stay the same.
 */
#include "platform/sdl/palette.h"

#include "stage/element.h"

namespace md::sdl {
namespace {

constexpr Palette kPalettes[] = {
    {"red", "#C8102E", "#6E0A1E", "#FF7A88", "#FFD11B"},
    {"blue", "#1F5FBF", "#0B2452", "#7FB2FF", "#FFD11B"},
    {"black", "#2A2A2E", "#0A0A0C", "#8A8A92", "#FFD11B"},
    {"green", "#1E8449", "#0B3D20", "#7EE0A4", "#FFD11B"},
    {"purple", "#7A2FA8", "#34124F", "#C39BE6", "#FFD11B"},
    {"gold", "#C9A227", "#5E4708", "#FFE38A", "#7A0019"},
};

}  // namespace

const Palette* findPalette(std::string_view skin) {
  for (const Palette& p : kPalettes)
    if (p.skin == skin) return &p;
  return nullptr;
}

// A known e.palette wins, then the clip's label or, without a clip, e.look. A clip with an unknown
// label gives red even when e.look names a palette.
std::string_view skinFor(const Element& e) {
  if (findPalette(e.palette)) return e.palette;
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
  std::size_t i = 0;
  // One pass, so inserted colours are not scanned again; an @ that starts no token is copied as it
  // is. With red, fill=@main@ becomes fill=#C8102E.
  while (i < svg.size()) {
    bool replaced = false;
    if (svg[i] == '@') {
      for (auto [token, colour] : tokens) {
        if (svg.substr(i, token.size()) == token) {
          out += colour;
          i += token.size();
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += svg[i++];
  }
  return out;
}

}  // namespace md::sdl
