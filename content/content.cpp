/*
 * Parses the JSON content into tables and answers lookups on them. Bytes come through the
 * ContentFiles callback, are parsed, and are copied by the loaders into the ContentTables that a
 * Texts owns. A Content reads the shared sign facts when constructed, and builds a language's
 * Texts when texts() first asks for it. The loaders skip entries of the wrong shape, so a gap
 * surfaces later as empty text, an empty list, or the key itself from ui().
 */
#include "content/content.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>

#include "content/resources.h"
#include "content/template_fill.h"

namespace md {

namespace {

using nlohmann::json;

// Calling an empty std::function would throw, so a Content built without a reader acts as if no
// file existed.
std::optional<std::string_view> readFile(const ContentFiles& files, std::string_view name) {
  return files ? files(name) : std::nullopt;
}

// A missing or unparsable file gives a null value, which every reader below treats as empty.
json parseFile(const ContentFiles& files, std::string_view name) {
  const std::optional<std::string_view> bytes = readFile(files, name);
  if (!bytes) return nullptr;
  // With exceptions off, bad JSON yields a discarded value; is_object() is false for it, so the
  // readers skip it as they skip null.
  return json::parse(bytes->begin(), bytes->end(), nullptr, /*allow_exceptions=*/false);
}

json parseLanguageFile(const ContentFiles& files, Language lang, std::string_view file) {
  std::string name(languageCode(lang));
  name += "/";
  name += file;
  return parseFile(files, name);
}

// A missing key or a non-array gives an empty list; entries that are not strings are dropped and
// the rest keep their order.
std::vector<std::string> stringList(const json& object, const char* key) {
  std::vector<std::string> out;
  if (!object.is_object()) return out;
  const auto it = object.find(key);
  if (it == object.end() || !it->is_array()) return out;
  for (const json& entry : *it)
    if (entry.is_string()) out.push_back(entry.get<std::string>());
  return out;
}

std::optional<std::pair<ZodiacSign, ZodiacSign>> pairFromKey(std::string_view key) {
  const std::size_t plus = key.find('+');
  if (plus == std::string_view::npos) return std::nullopt;
  const auto a = signFromName(key.substr(0, plus));
  const auto b = signFromName(key.substr(plus + 1));
  if (!a || !b) return std::nullopt;
  return std::pair{*a, *b};
}

void loadReadings(ContentTables& tables, const json& readings) {
  if (!readings.is_object()) return;
  for (const auto& [key, value] : readings.items()) {
    const auto pair = pairFromKey(key);
    if (!pair || !value.is_string()) continue;
    const int a = static_cast<int>(pair->first), b = static_cast<int>(pair->second);
    // The smaller index goes first, as in Texts::reading, so a pair with indices 7 and 2 is stored
    // and found at [2][7] whichever way round its key is written.
    tables.readings[std::min(a, b)][std::max(a, b)] = value.get<std::string>();
  }
}

void loadLists(ContentTables& tables, const json& traits, const json& likes) {
  for (ZodiacSign sign : kAllSigns) {
    const std::string name(signName(sign));
    SignLists& lists = tables.lists[static_cast<int>(sign)];
    // operator[] on a const json needs the key to exist, hence the contains() test; a sign absent
    // here keeps empty lists.
    if (traits.is_object() && traits.contains(name)) {
      lists.pros = stringList(traits[name], "pros");
      lists.cons = stringList(traits[name], "cons");
    }
    if (likes.is_object() && likes.contains(name)) {
      lists.likes = stringList(likes[name], "likes");
      lists.dislikes = stringList(likes[name], "dislikes");
    }
  }
}

void loadUi(ContentTables& tables, const json& ui) {
  if (!ui.is_object()) return;
  for (const auto& [key, value] : ui.items())
    if (value.is_string()) tables.ui.emplace(key, value.get<std::string>());
}

ContentTables loadTables(const ContentFiles& files, Language lang) {
  ContentTables tables;
  // Parsing with exceptions off already covers bad JSON; this guards the rest of the
  // conversion so that a surprise in the data never escapes as a crash.
  try {
    loadReadings(tables, parseLanguageFile(files, lang, "readings.json"));
    loadLists(tables, parseLanguageFile(files, lang, "traits.json"), parseLanguageFile(files, lang, "likes.json"));
    loadUi(tables, parseLanguageFile(files, lang, "ui.json"));
  } catch (const json::exception&) {
    // A fresh object drops whatever was loaded before the throw, so the language has empty tables
    // rather than half-filled ones.
    return ContentTables{};
  }
  return tables;
}

std::array<SignFacts, 12> loadSignFacts(const ContentFiles& files) {
  std::array<SignFacts, 12> facts{};
  const json signs = parseFile(files, "signs.json");
  if (!signs.is_object()) return facts;
  const auto field = [](const json& object, const char* key) -> std::string {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  for (ZodiacSign sign : kAllSigns) {
    const auto it = signs.find(std::string(signName(sign)));
    if (it == signs.end() || !it->is_object()) continue;
    facts[static_cast<int>(sign)] = {field(*it, "symbol"), field(*it, "element"), field(*it, "quality"),
                                     field(*it, "planet")};
  }
  return facts;
}

}  // namespace

std::optional<std::string_view> embeddedContentFile(std::string_view name) {
  std::string path = "content/";
  path += name;
  return embeddedResource(path);
}

Texts::Texts(Language lang, const ContentFiles& files, const std::array<SignFacts, 12>& facts)
    : language_(lang), tables_(loadTables(files, lang)), facts_(facts) {}

std::string Texts::ui(std::string_view key) const {
  if (const auto it = tables_.ui.find(key); it != tables_.ui.end()) return it->second;
  return std::string(key);
}

std::string Texts::reading(ZodiacSign z1, ZodiacSign z2, const std::string& first1, const std::string& first2) const {
  std::array<std::string, 12> slots;
  slots[static_cast<int>(z1)] = first1;
  // When both people share a sign this overwrites the first name: for two Leos "{Leo}" gives
  // first2, while "{1}" still gives first1.
  slots[static_cast<int>(z2)] = first2;
  const int a = static_cast<int>(z1), b = static_cast<int>(z2);
  return fillTemplate(tables_.readings[std::min(a, b)][std::max(a, b)], [&](std::string_view ref) -> std::optional<std::string> {
    if (ref == "1") return first1;
    if (ref == "2") return first2;
    // A sign that neither person has gives an empty string, so its reference vanishes from the
    // reading; an unknown name gives nullopt and stays visible in its braces.
    if (const auto sign = signFromName(ref)) return slots[static_cast<int>(*sign)];
    return std::nullopt;
  });
}

// files_ is declared before facts_, so it is already initialised when loadSignFacts reads through
// it; keep that member order.
Content::Content(ContentFiles files) : files_(std::move(files)), facts_(loadSignFacts(files_)) {}

const Texts& Content::texts(Language lang) const {
  std::optional<Texts>& slot = texts_[lang == Language::Spanish ? 1 : 0];
  // A filled slot is not replaced afterwards, so the references handed out stay valid as long as
  // the Content lives.
  if (!slot) slot.emplace(lang, files_, facts_);
  return *slot;
}

std::optional<std::string_view> Content::file(std::string_view name) const { return readFile(files_, name); }

std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines[i];
  }
  return out;
}

}  // namespace md
