#include "stage/text_edit.h"

#include <utf8proc.h>

#include <cstdlib>
#include <vector>

namespace md {
namespace {

// Code points of a text, each bad byte read as U+FFFD.
std::vector<utf8proc_int32_t> decode(std::string_view s) {
  std::vector<utf8proc_int32_t> out;
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(s.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(s.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
    if (n <= 0) {
      cp = 0xFFFD;
      n = 1;
    }
    out.push_back(cp);
    p += n;
    left -= n;
  }
  return out;
}

void encode(utf8proc_int32_t cp, std::string& out) {
  utf8proc_uint8_t buf[4];
  utf8proc_ssize_t n = utf8proc_encode_char(cp, buf);
  out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(bytes.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(bytes.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
    if (n <= 0) return false;
    p += n;
    left -= n;
  }
  return true;
}

std::string validUtf8(std::string_view bytes) {
  if (isValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  for (utf8proc_int32_t cp : decode(bytes)) encode(cp, out);
  return out;
}

std::string normalizedLine(std::string_view utf8) {
  std::string line;
  line.reserve(utf8.size());
  for (utf8proc_int32_t cp : decode(utf8)) {
    if (cp == '\n' || cp == '\r' || cp == '\t') cp = ' ';
    else if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) continue;
    encode(cp, line);
  }
  utf8proc_uint8_t* nfc = utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(line.c_str()));
  if (!nfc) return line;
  std::string out(reinterpret_cast<const char*>(nfc));
  std::free(nfc);
  return out;
}

std::string withoutLastCluster(std::string_view utf8) {
  std::vector<utf8proc_int32_t> cps = decode(utf8);
  if (cps.empty()) return {};
  // Find where the last cluster begins: the last break before the end.
  std::size_t lastStart = 0;
  utf8proc_int32_t state = 0;
  for (std::size_t i = 1; i < cps.size(); ++i)
    if (utf8proc_grapheme_break_stateful(cps[i - 1], cps[i], &state)) lastStart = i;
  std::string out;
  for (std::size_t i = 0; i < lastStart; ++i) encode(cps[i], out);
  return out;
}

}  // namespace md
