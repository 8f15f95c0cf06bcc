/*
 * Decodes, upper-cases and re-encodes text one code point at a time, so no letter expands into
 * several.
 */
#include "entry/name_input.h"

#include <utf8proc.h>

#include "text/utf8.h"

namespace md {

std::string capitalLetters(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char32_t cp : codePointsOf(utf8))
    appendUtf8(out, static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(cp))));
  return out;
}

}  // namespace md
