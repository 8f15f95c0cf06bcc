/*
 * Looks skins up in one fixed table: by name, as a whole, or with a fallback for a name that is
 * not in it.
 */
#include "app/skins.h"

namespace md {
namespace {

// skinOrRed falls back to row 0, so red must stay first.
constexpr Skin kSkins[] = {
    {"red", "#C8102E", "#6E0A1E", "#FF7A88", "#FFD11B"},
    {"blue", "#1F5FBF", "#0B2452", "#7FB2FF", "#FFD11B"},
    {"black", "#2A2A2E", "#0A0A0C", "#8A8A92", "#FFD11B"},
    {"green", "#1E8449", "#0B3D20", "#7EE0A4", "#FFD11B"},
    {"purple", "#7A2FA8", "#34124F", "#C39BE6", "#FFD11B"},
    {"gold", "#C9A227", "#5E4708", "#FFE38A", "#7A0019"},
};

}  // namespace

std::span<const Skin> skins() { return kSkins; }

const Skin* findSkin(std::string_view name) {
  for (const Skin& s : kSkins)
    if (s.name == name) return &s;
  return nullptr;
}

// The list is built from the table on the first call and shared afterwards.
const std::vector<std::string>& skinNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Skin& s : kSkins) out.emplace_back(s.name);
    return out;
  }();
  return names;
}

std::string skinOrRed(const Maybe<std::string>& name) {
  if (name && findSkin(*name)) return *name;
  return std::string(kSkins[0].name);
}

}  // namespace md
