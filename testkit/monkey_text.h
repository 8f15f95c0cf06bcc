#pragma once
// Text that careless and hostile users type or paste: names, blanks, combining marks, emoji,
// any code point, broken UTF-8, control characters and one huge paste.
#include <array>
#include <cstdint>
#include <string>

#include "testkit/monkey_rng.h"

namespace md {

enum class TextKind { Name, Letters, Blanks, Combining, Emoji, AnyCodePoint, BadBytes, Controls, HugePaste };

struct TextKindInfo {
  TextKind kind;
  const char* name;
  int weight;  // how often the monkey types it, relative to the others
};

inline constexpr std::array<TextKindInfo, 9> kTextKinds{{
    {TextKind::Name, "name", 30},
    {TextKind::Letters, "letters", 14},
    {TextKind::Blanks, "blanks", 10},
    {TextKind::Combining, "combining", 8},
    {TextKind::Emoji, "emoji", 8},
    {TextKind::AnyCodePoint, "code points", 10},
    {TextKind::BadBytes, "bad bytes", 10},
    {TextKind::Controls, "controls", 6},
    {TextKind::HugePaste, "huge paste", 1},
}};

inline constexpr std::size_t kHugePasteLength = 100'000;

// A first and last name in capitals with one blank between, as the app expects.
std::string monkeyName(MonkeyRng& rng);

// One piece of text of the kind; it may be any bytes at all.
std::string monkeyText(MonkeyRng& rng, TextKind kind);

}  // namespace md
