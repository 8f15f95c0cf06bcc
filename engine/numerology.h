#pragma once
// Letter numerology of names, and the two small rules the rest of the engine shares.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace md {

// How often the one-character text `letter` (possibly several UTF-8 bytes, such as "Ñ")
// occurs in `text`: the pieces of `text` split at `letter`, minus one. Exact match, no
// case or accent folding. An empty `letter` counts nothing.
int letterCount(std::string_view letter, std::string_view text);

// The engine's digit reduction: a number above 9 is replaced by the sum of its first two
// decimal digits (later digits are dropped), and this pass runs twice. Numbers up to 9,
// and no value, pass through unchanged.
std::optional<int> digitReduction(std::optional<std::int64_t> n);

// First code point in upper case, every other one in lower case. Bytes that are not valid
// UTF-8 come out as U+FFFD.
std::string capitalized(std::string_view text);

// Drops exactly one leading blank, in place; a second leading blank stays.
void removeOneLeadingBlank(std::string& name);

// The text before the first blank; the whole text when there is none.
std::string_view firstNameOf(std::string_view cleanedName);

// The four numbers of one person, each 0 to 9.
int soulNumberOf(std::string_view fullName);
int personalNumberOf(std::string_view fullName);
int expressionNumberOf(int soulNumber, int personalNumber);
int sexCompNumberOf(std::string_view firstName);

}  // namespace md
