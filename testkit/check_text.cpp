/*
 * Sorts code points by Unicode category and looks around byte offsets in UTF-8 text. Offsets are
 * bytes throughout, so a result of sentenceEnds can go straight to codePointBefore or codePointAt.
 */
#include "testkit/check_text.h"

#include <utf8proc.h>

#include "text/utf8.h"

namespace md::check {

int codePoints(std::string_view text) { return static_cast<int>(codePointsOf(text).size()); }

bool isLetter(char32_t c) {
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
      return true;
    default:
      return false;
  }
}

bool isUpperLetter(char32_t c) { return utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_LU; }

bool isWordChar(char32_t c) {
  return isLetter(c) || utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_ND;
}

// The byte at pos - 1 may be the tail of a longer sequence, so its start is looked up first: in
// "é!" with pos 2 that is byte 0.
char32_t codePointBefore(std::string_view text, std::size_t pos) {
  if (pos == 0 || pos > text.size()) return 0;
  const std::size_t start = codePointStart(text, pos - 1);
  return readCodePoint(text.substr(start, pos - start)).codePoint;
}

char32_t codePointAt(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  return readCodePoint(text.substr(pos)).codePoint;
}

std::vector<std::size_t> sentenceEnds(std::string_view text) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The marks are ASCII, so no byte inside a longer sequence matches. "3.5" has no end, and
    // "Wait..." only its last dot.
    if ((c == '.' || c == '!' || c == '?') && (i + 1 == text.size() || text[i + 1] == ' ')) ends.push_back(i);
  }
  return ends;
}

std::string inQuotes(std::string_view text) {
  std::string out = "\"";
  out += text;
  out += '"';
  return out;
}

}  // namespace md::check
