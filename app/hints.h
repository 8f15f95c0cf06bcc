#pragma once
// The hint maker, so every hint on every screen behaves alike.
#include <string>

#include "app/element_parts.h"
#include "content/language.h"

namespace md {

// Adds a hint: drawn only while it plays, from "on" (and from "onspan" where it has one).
Element& addHint(Element& parent, const std::string& name, const std::string& artwork, const layout::Spot& spot,
                 bool withSpanishPart = false);

// Where a hint with a part per language starts playing, by language.
struct HintStart {
  Language language;
  const char* segment;
};
inline constexpr HintStart kLetteredHintStarts[] = {{Language::English, "on"}, {Language::Spanish, "onspan"}};
static_assert(oneRowPerLanguage(kLetteredHintStarts));

// Hints last about a second.
inline constexpr int kHintTicks = 30;

}  // namespace md
