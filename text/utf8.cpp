/*
 * Decodes and encodes UTF-8 through utf8proc. The readers all step by readCodePoint, which
 * consumes at least one byte of non-empty text, so their loops end even on malformed input.
 */
#include "text/utf8.h"

#include <utf8proc.h>

namespace md {

CodePointRead readCodePoint(std::string_view utf8) {
  if (utf8.empty()) return {};
  utf8proc_int32_t cp = 0;
  const utf8proc_ssize_t used = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                                                 static_cast<utf8proc_ssize_t>(utf8.size()), &cp);
  if (used <= 0) return {kReplacementCharacter, 1, false};
  return {static_cast<char32_t>(cp), static_cast<std::size_t>(used), true};
}

std::vector<char32_t> codePointsOf(std::string_view utf8) {
  std::vector<char32_t> out;
  // A code point takes at least one byte, so the byte count is an upper bound.
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const CodePointRead read = readCodePoint(utf8);
    out.push_back(read.codePoint);
    utf8.remove_prefix(read.length);
  }
  return out;
}

std::size_t codePointStart(std::string_view utf8, std::size_t at) {
  if (at >= utf8.size()) return at;
  // A sequence is at most four bytes: its lead is at most three back.
  for (std::size_t back = 0; back <= 3 && back <= at; ++back) {
    const std::size_t lead = at - back;
    if ((static_cast<unsigned char>(utf8[lead]) & 0xC0) == 0x80) continue;
    const CodePointRead read = readCodePoint(utf8.substr(lead));
    // The sequence must reach past `at`. In E2 82 AC, at 2 finds lead 0 with length 3, giving 0;
    // in 41 80, at 1 finds a lead that ends too early, giving 1.
    return read.wellFormed && lead + read.length > at ? lead : at;
  }
  return at;
}

void appendUtf8(std::string& out, char32_t codePoint) {
  const auto cp = static_cast<utf8proc_int32_t>(codePoint);
  utf8proc_uint8_t buffer[4];
  // Substituting first keeps n between 1 and 4, since the encoder returns 0 for surrogates and
  // out-of-range values.
  const utf8proc_ssize_t n = utf8proc_encode_char(utf8proc_codepoint_valid(cp) ? cp : 0xFFFD, buffer);
  out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
}

std::string utf8Of(char32_t codePoint) {
  std::string out;
  appendUtf8(out, codePoint);
  return out;
}

bool isValidUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const CodePointRead read = readCodePoint(bytes);
    if (!read.wellFormed) return false;
    bytes.remove_prefix(read.length);
  }
  return true;
}

std::string validUtf8(std::string_view bytes) {
  if (isValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  // Bad bytes grow from one byte to three: 41 FF becomes 41 EF BF BD.
  for (char32_t cp : codePointsOf(bytes)) appendUtf8(out, cp);
  return out;
}

}  // namespace md
