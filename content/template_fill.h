#pragma once
// Fills a text template: "{...}" references are replaced by what the caller gives for them,
// and the marked conjunction "{y}" of the Spanish texts becomes "y" or "e" by the word after
// it, as Spanish writes it ("Rosa y Tomás", "Tomás e Inés").
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace md {

// What stands for a reference, or nothing for a reference the caller does not know (left
// visible as written rather than silently dropped).
using ReferenceFill = std::function<std::optional<std::string>(std::string_view reference)>;

std::string fillTemplate(std::string_view templ, const ReferenceFill& fill);

// "e" before a word that begins with the sound of i (i-, í-, hi-, hí-: "e Inés", "e Hilda"),
// but "y" where that i glides into a vowel ("y hierro", "y Hiedra", "y Ian") and before
// anything else ("y Yolanda", "y Ana").
std::string_view spanishAnd(std::string_view followingText);

}  // namespace md
