#pragma once
// UTF-8 read and written one way for the whole product. A byte that does not begin a
// well-formed sequence (truncated, overlong, a surrogate, past U+10FFFF, a stray
// continuation byte) is read as U+FFFD on its own, and reading goes on at the next byte.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace md {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// One code point read from the front of the text, and the bytes it took (0 for empty text).
struct CodePointRead {
  char32_t codePoint = 0;
  std::size_t length = 0;
  bool wellFormed = false;
};
CodePointRead readCodePoint(std::string_view utf8);

std::vector<char32_t> codePointsOf(std::string_view utf8);

// Where the code point that holds byte `at` begins: `at` itself when that byte is read on
// its own (a bad byte, or `at` past the end).
std::size_t codePointStart(std::string_view utf8, std::size_t at);

// Anything that is not a Unicode scalar value is written as U+FFFD, so the output is
// always valid.
void appendUtf8(std::string& out, char32_t codePoint);
std::string utf8Of(char32_t codePoint);

bool isValidUtf8(std::string_view bytes);

// The bytes when they are valid UTF-8, else the same with each bad byte replaced by U+FFFD.
std::string validUtf8(std::string_view bytes);

}  // namespace md
