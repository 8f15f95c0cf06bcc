#pragma once
// Typed access to the embedded content: pair readings, trait and likes lists, sign facts
// and every UI text, one set per language.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/zodiac_sign.h"

namespace md {

enum class Language { English, Spanish };

// The language the settings' Spanish flag stands for.
inline Language languageOf(bool spanish) { return spanish ? Language::Spanish : Language::English; }

struct SignFacts {
  std::string symbol, element, quality, planet;
};

struct SignLists {
  std::vector<std::string> pros, cons, likes, dislikes;
};

struct ContentTables {
  std::string readings[12][12];  // [min][max] by ZodiacSign index, templates as stored
  SignLists lists[12];
  std::map<std::string, std::string, std::less<>> ui;
};

// Parsed from the embedded files once, on first use; never throws: a broken file gives
// empty tables (the content check test guarantees no shipped file is broken).
const ContentTables& contentTables(Language);
const SignFacts& signFacts(ZodiacSign);

// The text under `key`, or the key itself when absent (never crashes).
std::string uiText(Language, std::string_view key);

// The pair reading with the first names put in: {SignName} -> the first name of the person
// of that sign (zodiac1's slot filled first with first1, then zodiac2's with first2),
// {1}/{2} -> first1/first2. Names are inserted unchanged.
std::string composeReading(Language, ZodiacSign z1, ZodiacSign z2, const std::string& first1,
                           const std::string& first2);

// Lines joined by a single "\n", no break after the last.
std::string joinLines(const std::vector<std::string>& lines);

}  // namespace md
