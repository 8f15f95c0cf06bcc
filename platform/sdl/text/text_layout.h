#pragma once
// Where lines break and which part of an over-long line can be seen. Pure: widths come
// from the caller, so the rules are checked without fonts.
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace md::sdl {

// Width in pixels of a run of text as it would be drawn.
using Measure = std::function<double(std::string_view)>;

// A base and at most 30 marks (Unicode's stream-safe limit): more stack out of sight, and
// shaping a long run of them costs far more than it shows.
inline constexpr std::size_t kMaxClusterCodePoints = 31;

// The text's first maxClusters characters, each cut to kMaxClusterCodePoints code points:
// what a box could ever show, so that shaping and drawing cost what can be seen.
std::string drawableText(std::string_view utf8,
                         std::size_t maxClusters = std::numeric_limits<std::size_t>::max());

// The line when it fits maxWidth, else its longest start that fits with "…" after it. With
// moreFollows (text after the line is dropped) the line always ends in "…".
std::string ellipsized(std::string_view line, double maxWidth, const Measure& width, bool moreFollows = false);

// Lines break at "\n"; with wrap, also at blanks and after hyphens so that each line fits
// maxWidth. A word wider than a line sets wordCut, and is broken between its characters, or
// with keepWords stands whole on a line of its own. Stops once it has more than maxLines
// lines, since those can never be seen.
std::vector<std::string_view> breakLines(std::string_view text, bool wrap, double maxWidth, std::size_t maxLines,
                                         const Measure& width, bool* wordCut = nullptr, bool keepWords = false);

// Byte offset where the visible end of a line begins: the shortest suffix at least
// maxWidth wide (its first character may be cut by the box). Measures single characters
// from the end only, so a huge line costs what shows, not what it holds.
std::size_t visibleTailStart(std::string_view line, double maxWidth, const Measure& charWidth);

// Byte length of the shortest prefix at least maxWidth wide (all of it when it is narrower).
std::size_t visibleHeadLength(std::string_view line, double maxWidth, const Measure& charWidth);

}  // namespace md::sdl
