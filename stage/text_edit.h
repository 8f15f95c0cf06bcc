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

// Valid UTF-8 with each bad byte replaced by U+FFFD.
std::string validUtf8(std::string_view bytes);

bool isValidUtf8(std::string_view bytes);

}  // namespace md
