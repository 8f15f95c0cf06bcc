#pragma once
// The name inputs turn letters into capitals as they are typed, so the name numbers
// (which count capital letters) see the name however the user types it.
#include <string>
#include <string_view>

namespace md {

// Every code point through its Unicode upper-case mapping; anything else unchanged.
std::string capitalLetters(std::string_view utf8);

}  // namespace md
