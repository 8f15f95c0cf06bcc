#include "content/template_fill.h"

#include <vector>

#include "content/reading_template.h"
#include "text/utf8.h"

namespace md {
namespace {

constexpr std::string_view kAnd = "y";

bool isSpace(char32_t c) { return c == U' ' || c == U'\u00A0'; }

// The vowel itself, without case or accent, for the few letters the rule looks at; 0 else.
char plainLetter(char32_t c) {
  switch (c) {
    case U'a': case U'A': case U'\u00E1': case U'\u00C1': return 'a';
    case U'e': case U'E': case U'\u00E9': case U'\u00C9': return 'e';
    case U'o': case U'O': case U'\u00F3': case U'\u00D3': return 'o';
    case U'u': case U'U': case U'\u00FA': case U'\u00DA': case U'\u00FC': case U'\u00DC': return 'u';
    case U'h': case U'H': return 'h';
    case U'i': case U'I': return 'i';
    case U'\u00ED': case U'\u00CD': return 'I';  // an i that carries the stress: always a vowel
    default: return 0;
  }
}

}  // namespace

std::string_view spanishAnd(std::string_view followingText) {
  std::vector<char> letters;
  for (const char32_t c : codePointsOf(followingText)) {
    if (letters.empty() && isSpace(c)) continue;
    letters.push_back(plainLetter(c));
    if (letters.size() == 3) break;
  }
  std::size_t at = !letters.empty() && letters[0] == 'h' ? 1 : 0;
  if (at >= letters.size()) return kAnd;
  if (letters[at] == 'I') return "e";
  if (letters[at] != 'i') return kAnd;
  const char next = at + 1 < letters.size() ? letters[at + 1] : 0;
  const bool glides = next == 'a' || next == 'e' || next == 'o' || next == 'u';
  return glides ? kAnd : "e";
}

std::string fillTemplate(std::string_view templ, const ReferenceFill& fill) {
  std::vector<std::string> pieces;
  std::vector<std::size_t> conjunctions;
  for (const TemplatePart& part : splitTemplate(templ)) {
    if (!part.reference) {
      pieces.emplace_back(part.text);
    } else if (part.text == kAnd) {
      conjunctions.push_back(pieces.size());
      pieces.emplace_back();
    } else if (std::optional<std::string> value = fill(part.text)) {
      pieces.push_back(std::move(*value));
    } else {
      std::string& visible = pieces.emplace_back(1, '{');
      visible.append(part.text).append(1, '}');
    }
  }
  // Each conjunction by the first word after it, as it will be read: from the last, so that
  // one conjunction sees the next as already chosen.
  for (auto it = conjunctions.rbegin(); it != conjunctions.rend(); ++it) {
    const std::size_t at = *it;
    std::string after;
    for (std::size_t i = at + 1; i < pieces.size() && after.find_first_not_of(' ') == std::string::npos; ++i)
      after += pieces[i];
    pieces[at] = spanishAnd(after);
  }
  std::string out;
  for (const std::string& p : pieces) out += p;
  return out;
}

}  // namespace md
