#pragma once
// Text editing rules for one-line inputs.
#include <string>
#include <string_view>

namespace md {

// Valid UTF-8 (each bad byte becomes U+FFFD), in NFC, on one line: a line break or tab
// becomes a blank and other control characters are dropped.
std::string normalizedLine(std::string_view utf8);

// The text without its last user-perceived character (grapheme cluster).
std::string withoutLastCluster(std::string_view utf8);

}  // namespace md
