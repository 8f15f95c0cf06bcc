#pragma once
#include <optional>
#include <string>

namespace md::sdl {

// The language part of a language tag as a platform names it ("es-MX", "es_ES.UTF-8",
// "ES"), lower case, for the app's exact comparison; nothing when the text is no language
// tag at all.
std::optional<std::string> languagePart(const std::string& tag);

}  // namespace md::sdl
