/*
 * Cuts text into grapheme clusters lazily, each a view into the caller's bytes, which must
 * therefore outlive the results.
 */
#include "text/clusters.h"

#include <utf8proc.h>

#include "text/utf8.h"

namespace md {

std::string_view Clusters::next() {
  if (rest_.empty()) return {};
  // The cluster runs until the break rules allow a break before the next code point.
  CodePointRead read = readCodePoint(rest_);
  std::size_t end = read.length;
  char32_t previous = read.codePoint;
  while (end < rest_.size()) {
    read = readCodePoint(rest_.substr(end));
    // The call also updates breakState_, so each neighbouring pair is tested once, in order. The
    // pair that ends a cluster is not retested by the next call: four flag letters split two and
    // two.
    if (utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(previous),
                                         static_cast<utf8proc_int32_t>(read.codePoint), &breakState_))
      break;
    previous = read.codePoint;
    end += read.length;
  }
  const std::string_view cluster = rest_.substr(0, end);
  rest_.remove_prefix(end);
  return cluster;
}

std::vector<std::string_view> clustersOf(std::string_view utf8) {
  std::vector<std::string_view> out;
  for (std::string_view cluster : Clusters(utf8)) out.push_back(cluster);
  return out;
}

}  // namespace md
