// Runs every rule of form over the embedded content files.
#include <set>
#include <string>

#include "testkit/content_check.h"

namespace md {

// The stack holds one set of keys for each object still open, so the same key in a nested or
// neighbouring object is no repeat. A repeat is only reported: the parsed value is still returned,
// and the caller can go on to check its entries.
std::optional<ContentJson> parseContentFile(std::string_view file, std::string_view text,
                                            std::vector<std::string>& problems) {
  // The parser keeps only the last of two equal keys, so repeats are caught while parsing.
  std::vector<std::set<std::string>> openObjects;
  const auto watchKeys = [&](int, ContentJson::parse_event_t event, ContentJson& parsed) {
    switch (event) {
      case ContentJson::parse_event_t::object_start:
        openObjects.emplace_back();
        break;
      case ContentJson::parse_event_t::object_end:
        if (!openObjects.empty()) openObjects.pop_back();
        break;
      case ContentJson::parse_event_t::key:
        // insert gives false in `second` when the innermost open object already has the key.
        if (!openObjects.empty() && !openObjects.back().insert(parsed.get<std::string>()).second)
          problems.push_back(std::string(file) + " " + parsed.get<std::string>() + ": key appears twice");
        break;
      default:
        break;
    }
    // Returning false would make the parser drop the value from the result.
    return true;
  };
  try {
    return ContentJson::parse(text.begin(), text.end(), watchKeys);
  } catch (const ContentJson::exception& e) {
    problems.push_back(std::string(file) + ": not valid JSON: " + e.what());
    return std::nullopt;
  }
}

// A file that is missing or does not parse adds its problem and skips only its own rules, so one
// run reports on all the files.
std::vector<std::string> contentProblems(const Content& content) {
  std::vector<std::string> problems;
  const auto load = [&](const std::string& file) -> std::optional<ContentJson> {
    const auto bytes = content.file(file);
    if (!bytes) {
      problems.push_back(file + ": missing");
      return std::nullopt;
    }
    return parseContentFile(file, *bytes, problems);
  };
  const auto add = [&](const std::vector<std::string>& more) { problems.insert(problems.end(), more.begin(), more.end()); };

  for (const Language lang : {Language::English, Language::Spanish}) {
    const std::string folder = lang == Language::Spanish ? "es/" : "en/";
    if (const auto readings = load(folder + "readings.json")) add(readingProblems(lang, *readings));
    if (const auto traits = load(folder + "traits.json")) add(traitProblems(lang, *traits));
    if (const auto likes = load(folder + "likes.json")) add(likeProblems(lang, *likes));
  }
  if (const auto signs = load("signs.json")) add(signFactProblems(*signs));
  // Both files are loaded before the test, so a fault in the English one does not hide a fault in
  // the Spanish one.
  const auto english = load("en/ui.json");
  const auto spanish = load("es/ui.json");
  if (english && spanish) add(uiProblems(*english, *spanish));
  return problems;
}

}  // namespace md
