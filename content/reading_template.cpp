/*
 * Cuts a template into literal and reference parts in one forward scan; the parts are views into
 * the template, which must outlive them.
 */
#include "content/reading_template.h"

namespace md {

std::vector<TemplatePart> splitTemplate(std::string_view templ) {
  std::vector<TemplatePart> parts;
  std::size_t literalStart = 0;
  std::size_t pos = 0;
  while ((pos = templ.find('{', pos)) != std::string_view::npos) {
    const std::size_t close = templ.find('}', pos + 1);
    if (close == std::string_view::npos) break;
    // A second "{" before the "}" means this one was never closed.
    const std::size_t nextOpen = templ.find('{', pos + 1);
    // For "{a{Leo}" the scan moves to the second brace but leaves literalStart at 0, giving the
    // literal "{a" and the reference "Leo".
    if (nextOpen < close) {
      pos = nextOpen;
      continue;
    }
    if (pos > literalStart) parts.push_back({templ.substr(literalStart, pos - literalStart), false});
    parts.push_back({templ.substr(pos + 1, close - pos - 1), true});
    literalStart = pos = close + 1;
  }
  if (literalStart < templ.size()) parts.push_back({templ.substr(literalStart), false});
  return parts;
}

}  // namespace md
