#pragma once
// The results come in an English and a Spanish copy with the same logic; this table is all
// that tells the two apart on the stage.
#include "content/language.h"

namespace md {

struct ResultsCopy {
  Language language;
  const char* controlSuffix;  // botonleave / botonleave2, share / share2, pasapaginaderecha2 ...
  const char* pageSuffix;     // screen1 / screen1e
};

inline constexpr ResultsCopy kResultsCopies[] = {
    {Language::English, "", ""},
    {Language::Spanish, "2", "e"},
};
static_assert(oneRowPerLanguage(kResultsCopies));

}  // namespace md
