#pragma once
// The app's name, the same in every language. Built in rather than read from the content
// files, so the intro's first frame (which shows it) parses none of them.
#include <string_view>

namespace md {

inline constexpr std::string_view kAppName = "Matchdial";

}  // namespace md
