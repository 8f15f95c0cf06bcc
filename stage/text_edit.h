#pragma once
// Text editing rules for one-line inputs.
#include <cstddef>
#include <string>
#include <string_view>

namespace md {

// Valid UTF-8 (each bad byte becomes U+FFFD), in NFC, on one line: a line break or tab
// becomes a blank and other control characters are dropped.
std::string normalizedLine(std::string_view utf8);

// The text without its last user-perceived character (grapheme cluster).
std::string withoutLastCluster(std::string_view utf8);
// The text without its last `count` clusters (all of them when it has fewer).
std::string withoutLastClusters(std::string_view utf8, std::size_t count);
// The text without its last `count` code points (all of them when it has fewer), for an
// editor that tells its edits exactly.
std::string withoutLastCodePoints(std::string_view utf8, std::size_t count);

}  // namespace md
