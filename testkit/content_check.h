#pragma once
// The rules of form for every content file. Each rule function takes the parsed file and
// returns one line per problem, naming the file and the entry, so that a broken entry can
// be found at once ("en/traits.json Leo pros: 7 entries, needs 8").
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/content.h"
#include "engine/zodiac_sign.h"

namespace md {

// Key order matters for the readings and lists, so the checker keeps it.
using ContentJson = nlohmann::ordered_json;

// Parses `text`; a syntax error or a key repeated within one object is added to `problems`
// under `file` ("en/ui.json"). Gives nothing when the text does not parse.
std::optional<ContentJson> parseContentFile(std::string_view file, std::string_view text,
                                            std::vector<std::string>& problems);

enum class Band { VeryHigh, High, Moderate, Difficult };
Band bandForScore(int score);

// What the file-wide counts need to know of one reading.
struct ReadingFacts {
  bool fixedOpening = false;
  std::optional<Band> band;  // the one band phrase of the first sentence, if any
  int references = 0;
  int literalChars = 0;
  int sentences = 0;
  int possessives = 0;
};

// Checks the reading of the pair {a, b} on its own, adding its problems under its key.
ReadingFacts checkReadingEntry(Language, ZodiacSign a, ZodiacSign b, std::string_view text,
                               std::vector<std::string>& problems);

std::vector<std::string> readingProblems(Language, const ContentJson& readings);

// How many of a language's readings take each shape of middle or closing (a trouble sentence,
// a closing on a condition, ...); `readingProblems` fails a shape in more than a third of them.
struct ShapeShare {
  std::string shape;
  int count = 0;
  int readings = 0;
};
std::vector<ShapeShare> readingShapeShares(Language, const ContentJson& readings);
std::vector<std::string> readingShapeProblems(Language, const ContentJson& readings);
std::vector<std::string> traitProblems(Language, const ContentJson& traits);
std::vector<std::string> likeProblems(Language, const ContentJson& likes);
std::vector<std::string> signFactProblems(const ContentJson& signs);
// Both languages at once, since their key sets must agree.
std::vector<std::string> uiProblems(const ContentJson& english, const ContentJson& spanish);

// Every problem in the files the content reads, each naming the file and the entry
// ("en/readings.json Aries+Leo: 3 sentences, needs 5 to 12"); empty when all is well.
std::vector<std::string> contentProblems(const Content& content);

}  // namespace md
