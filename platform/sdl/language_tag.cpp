#include "platform/sdl/language_tag.h"

#include <cstddef>

namespace md::sdl {
namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlnum(char c) { return isLetter(c) || isDigit(c); }

// The longest run from `at` of characters that `fits`; its end.
template <class Fits>
std::size_t runOf(const std::string& s, std::size_t at, Fits fits) {
  while (at < s.size() && fits(s[at])) ++at;
  return at;
}

}  // namespace

std::optional<std::string> languagePart(const std::string& tag) {
  // language (2 to 8 letters), subtags of 1 to 8 letters or digits after "-" or "_", then
  // a POSIX locale's ".charset" and "@modifier".
  const std::size_t primary = runOf(tag, 0, isLetter);
  if (primary < 2 || primary > 8) return std::nullopt;
  std::size_t at = primary;
  while (at < tag.size() && (tag[at] == '-' || tag[at] == '_')) {
    const std::size_t end = runOf(tag, at + 1, isAlnum);
    if (end == at + 1 || end - at - 1 > 8) return std::nullopt;
    at = end;
  }
  auto word = [](char c) { return isAlnum(c) || c == '-' || c == '_'; };
  for (char mark : {'.', '@'}) {
    if (at < tag.size() && tag[at] == mark) {
      const std::size_t end = runOf(tag, at + 1, word);
      if (end == at + 1) return std::nullopt;
      at = end;
    }
  }
  if (at != tag.size()) return std::nullopt;
  std::string lang = tag.substr(0, primary);
  for (char& c : lang) c = static_cast<char>(c | 0x20);
  return lang;
}

}  // namespace md::sdl
