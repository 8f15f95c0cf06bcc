#pragma once
// Typed access to the content: pair readings, trait and likes lists, sign facts and every
// UI text, one set per language. Each App owns one Content, so that nothing read from the
// files is shared between two apps in one process.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/language.h"
#include "engine/zodiac_sign.h"

namespace md {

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

// Where a Content reads its files, by name within the content folder ("en/ui.json",
// "signs.json"); none when the file is absent. The bytes must outlive the Content.
using ContentFiles = std::function<std::optional<std::string_view>(std::string_view name)>;

// The content files embedded in the binary.
std::optional<std::string_view> embeddedContentFile(std::string_view name);

// One language's tables, with the sign facts that every language shares.
class Texts {
 public:
  // Parsed from the language's files; never throws: a broken or absent file gives empty
  // tables (the content check test guarantees no shipped file is broken).
  Texts(Language, const ContentFiles&, const std::array<SignFacts, 12>& facts);

  Language language() const { return language_; }
  const ContentTables& tables() const { return tables_; }
  const SignLists& lists(ZodiacSign sign) const { return tables_.lists[static_cast<int>(sign)]; }
  const SignFacts& facts(ZodiacSign sign) const { return facts_[static_cast<int>(sign)]; }

  // The text under `key`, or the key itself when absent (never crashes).
  std::string ui(std::string_view key) const;

  // The pair reading with the first names put in: {SignName} -> the first name of the
  // person of that sign (zodiac1's slot filled first with first1, then zodiac2's with
  // first2), {1}/{2} -> first1/first2. Names are inserted unchanged.
  std::string reading(ZodiacSign z1, ZodiacSign z2, const std::string& first1, const std::string& first2) const;

 private:
  Language language_;
  ContentTables tables_;
  const std::array<SignFacts, 12>& facts_;
};

class Content {
 public:
  explicit Content(ContentFiles files = embeddedContentFile);
  // The texts hold on to the facts: a Content stays where it was made.
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;

  // Each language is parsed on its first use, so that start-up reads only the one shown.
  const Texts& texts(Language lang) const;
  const SignFacts& signFacts(ZodiacSign sign) const { return facts_[static_cast<int>(sign)]; }

  // The file as this Content reads it, for the checks of form.
  std::optional<std::string_view> file(std::string_view name) const;

 private:
  ContentFiles files_;
  std::array<SignFacts, 12> facts_;
  mutable std::optional<Texts> texts_[2];
};

// Lines joined by a single "\n", no break after the last.
std::string joinLines(const std::vector<std::string>& lines);

}  // namespace md
