#pragma once
// Small text measures shared by the content rules.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace md::check {

// Characters as the user sees them counted: UTF-8 code points, not bytes.
int codePoints(std::string_view text);

bool isLetter(char32_t c);
bool isUpperLetter(char32_t c);
bool isWordChar(char32_t c);  // a letter or a digit

// The code point just before / at `pos` (a byte offset at a code point start), or 0 at the edge.
char32_t codePointBefore(std::string_view text, std::size_t pos);
char32_t codePointAt(std::string_view text, std::size_t pos);

// Byte offsets of the marks that end a sentence: ".", "!" or "?" followed by a blank or
// the end of the text.
std::vector<std::size_t> sentenceEnds(std::string_view text);

std::string inQuotes(std::string_view text);

}  // namespace md::check
