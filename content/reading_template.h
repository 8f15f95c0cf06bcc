#pragma once
// A reading template is literal text with references in braces: "{Leo}" for the person of
// that sign, "{1}" / "{2}" for person 1 / person 2.
#include <string_view>
#include <vector>

namespace md {

struct TemplatePart {
  std::string_view text;  // the literal text, or the name inside the braces
  bool reference = false;
};

// Splits in order of appearance. A "{" with no closing "}" stays literal, so a malformed
// template still shows every character it holds.
std::vector<TemplatePart> splitTemplate(std::string_view templ);

}  // namespace md
