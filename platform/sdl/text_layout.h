#pragma once
// Where lines break and which part of an over-long line can be seen. Pure: widths come
// from the caller, so the rules are checked without fonts.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace md::sdl {

// Width in pixels of a run of text as it would be drawn.
using Measure = std::function<double(std::string_view)>;

// The user-perceived characters (grapheme clusters) of valid UTF-8.
std::vector<std::string_view> clusters(std::string_view utf8);

// Lines break at "\n"; with wrap, also at blanks so that each line fits maxWidth, and a
// word wider than a line is broken between its characters. Stops once it has more than
// maxLines lines, since those can never be seen.
std::vector<std::string_view> breakLines(std::string_view text, bool wrap, double maxWidth, std::size_t maxLines,
                                         const Measure& width);

// Byte offset where the visible end of a line begins: the shortest suffix at least
// maxWidth wide (its first character may be cut by the box). Measures single characters
// from the end only, so a huge line costs what shows, not what it holds.
std::size_t visibleTailStart(std::string_view line, double maxWidth, const Measure& charWidth);

// Byte length of the shortest prefix at least maxWidth wide (all of it when it is narrower).
std::size_t visibleHeadLength(std::string_view line, double maxWidth, const Measure& charWidth);

}  // namespace md::sdl
