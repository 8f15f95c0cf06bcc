#pragma once
// The languages the app speaks, and the one table of what tells them apart outside the
// content files: the code of the content folder and of the page, the stored flag, and the
// index of a screen's per-language copy.
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

namespace md {

enum class Language { English, Spanish };

struct LanguageInfo {
  Language language;
  std::string_view code;  // the content folder, the page's lang, a device's language
  bool spanishFlag;       // what the settings store and the dump keep
  const char* look;       // the look of artwork lettered in the language
};

inline constexpr LanguageInfo kLanguageInfo[] = {
    {Language::English, "en", false, "english"},
    {Language::Spanish, "es", true, "spanish"},
};

constexpr const LanguageInfo& languageInfo(Language l) { return kLanguageInfo[static_cast<int>(l)]; }

constexpr std::string_view languageCode(Language l) { return languageInfo(l).code; }
constexpr bool spanishFlag(Language l) { return languageInfo(l).spanishFlag; }
// The index of a language's copy where a screen keeps one per language.
constexpr int copyIndex(Language l) { return static_cast<int>(l); }
constexpr Language languageOfCopy(int copy) { return kLanguageInfo[copy == 1 ? 1 : 0].language; }

constexpr Language languageOfFlag(bool spanish) {
  for (const LanguageInfo& info : kLanguageInfo)
    if (info.spanishFlag == spanish) return info.language;
  return Language::English;
}

// The language of an exact code ("en", "es"); none for any other text.
constexpr std::optional<Language> languageOfCode(std::string_view code) {
  for (const LanguageInfo& info : kLanguageInfo)
    if (info.code == code) return info.language;
  return std::nullopt;
}

// The row for a language in a table keyed by language (a `language` member per row). The
// stage names that tell two copies of a screen apart live in such tables, one per kind.
template <class Row, std::size_t N>
constexpr const Row& rowFor(const Row (&rows)[N], Language l) {
  for (const Row& row : rows)
    if (row.language == l) return row;
  return rows[0];
}

// True when a table keyed by language has exactly one row for each language.
template <class Row, std::size_t N>
constexpr bool oneRowPerLanguage(const Row (&rows)[N]) {
  if (N != std::size(kLanguageInfo)) return false;
  for (const LanguageInfo& info : kLanguageInfo) {
    int found = 0;
    for (const Row& row : rows) found += row.language == info.language ? 1 : 0;
    if (found != 1) return false;
  }
  return true;
}

static_assert(languageInfo(Language::English).language == Language::English &&
                  languageInfo(Language::Spanish).language == Language::Spanish,
              "the rows follow the enum");

}  // namespace md
