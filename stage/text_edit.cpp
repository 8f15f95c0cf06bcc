/*
 * Cleans and shortens the text of one-line inputs. Each function hands back a new string rebuilt
 * from decoded text, so bad bytes are repaired even when nothing is cut.
 */
#include "stage/text_edit.h"

#include <utf8proc.h>

#include <cstdlib>
#include <vector>

#include "text/clusters.h"
#include "text/utf8.h"

namespace md {

std::string normalizedLine(std::string_view utf8) {
  std::string line;
  line.reserve(utf8.size());
  for (char32_t cp : codePointsOf(utf8)) {
    // Each code point is replaced on its own, so a CR LF pair becomes two blanks.
    if (cp == '\n' || cp == '\r' || cp == '\t') cp = ' ';
    else if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) continue;
    appendUtf8(line, cp);
  }
  // utf8proc_NFC reads up to a NUL, and the loop has dropped U+0000. Its result is malloc'ed,
  // hence the free below.
  utf8proc_uint8_t* nfc = utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(line.c_str()));
  if (!nfc) return line;
  std::string out(reinterpret_cast<const char*>(nfc));
  std::free(nfc);
  return out;
}

std::string withoutLastClusters(std::string_view utf8, std::size_t count) {
  if (count == 0) return validUtf8(utf8);
  // One pass, whatever the count: the starts of the last `count` clusters, oldest first.
  std::vector<std::size_t> starts;
  for (std::string_view cluster : Clusters(utf8)) starts.push_back(static_cast<std::size_t>(cluster.data() - utf8.data()));
  // With clusters starting at bytes 0, 1 and 4, a count of 2 picks starts[1] and keeps one byte.
  return count >= starts.size() ? std::string() : validUtf8(utf8.substr(0, starts[starts.size() - count]));
}

std::string withoutLastCodePoints(std::string_view utf8, std::size_t count) {
  const std::vector<char32_t> codePoints = codePointsOf(utf8);
  std::string kept;
  // Adding to i, not subtracting from size(), avoids unsigned wrap-around when count exceeds the
  // length.
  for (std::size_t i = 0; i + count < codePoints.size(); ++i) appendUtf8(kept, codePoints[i]);
  return kept;
}

std::string withoutLastCluster(std::string_view utf8) { return withoutLastClusters(utf8, 1); }

}  // namespace md
