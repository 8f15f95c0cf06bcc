// `matchdial calc`: the app's calculation on eight command-line entries, as one JSON line.
#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/app_state.h"
#include "app/quoted.h"
#include "headless/headless_commands.h"
#include "reveal/calculation.h"
#include "stage/text_edit.h"
#include "testkit/driver.h"
#include "text/utf8.h"

namespace md::cli {

namespace {

constexpr std::string_view kPrefix = "matchdial calc: ";
constexpr std::size_t kArgCount = 8;
constexpr std::string_view kArgNames[kArgCount] = {"NAME1", "MONTH1", "DAY1", "YEAR1",
                                                   "NAME2", "MONTH2", "DAY2", "YEAR2"};

// A rejected argument, already worded for stderr.
struct BadInput {
  std::string message;
};

// Digits with an optional leading "-", nothing else; no value when it does not fit.
std::optional<std::int64_t> wholeNumber(const std::string& text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The name as the app's name field would hold it once typed: the same normalisation (NFC,
// one line). Capitals are left as given, since only the field's own filter makes them.
std::string name(const Args& args, std::size_t i) {
  if (!isValidUtf8(args[i])) throw BadInput{std::string(kArgNames[i]) + " must be valid UTF-8 text"};
  return normalizedLine(args[i]);
}

int inRange(const Args& args, std::size_t i, int low, int high) {
  const std::optional<std::int64_t> n = wholeNumber(args[i]);
  if (!n || *n < low || *n > high)
    throw BadInput{std::string(kArgNames[i]) + " must be a whole number from " + std::to_string(low) +
                   " to " + std::to_string(high) + ", got " + quotedText(args[i])};
  return static_cast<int>(*n);
}

Year year(const Args& args, std::size_t i) {
  const std::optional<std::int64_t> n = wholeNumber(args[i]);
  if (!n)
    throw BadInput{std::string(kArgNames[i]) + " must be a whole number that fits in 64 bits, got " +
                   quotedText(args[i])};
  return *n;
}

// Reads one person's four arguments, starting at `first`, into the entry.
void readPerson(const Args& args, std::size_t first, PersonEntry& e) {
  e.name = name(args, first);
  e.month = inRange(args, first + 1, 1, 12);
  e.day = inRange(args, first + 2, 1, 31);
  e.year = year(args, first + 3);
}

// The calculation's fields, in the order the command prints them, as the app names them.
constexpr const char* kResultKeys[] = {
    "NombreStored1",     "NombreStored2",     "soulnumber1",     "soulnumber2",        "personalnumber1",
    "personalnumber2",   "expressionnumber1", "expressionnumber2", "sexcompnumber1",   "sexcompnumber2",
    "lifepath1",         "lifepath2",         "zodiac1",         "zodiac2",            "lovecomp",
    "attractioncomp",    "lifecomp",          "lifepathcomp",    "astrologicalcomp",   "sexualcomp",
    "promedionumerology", "calculoscorefinal", "porcientoflecha"};

nlohmann::ordered_json resultJson(const AppState& s) {
  const nlohmann::ordered_json all = stateJson(s);
  nlohmann::ordered_json j;
  for (const char* key : kResultKeys) j[key] = all.at(key);
  return j;
}

}  // namespace

int runCalc(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.size() != kArgCount) {
    err << kPrefix << "expected 8 arguments NAME1 MONTH1 DAY1 YEAR1 NAME2 MONTH2 DAY2 YEAR2, got "
        << args.size() << "\n";
    return 2;
  }
  AppState s;
  resetEntries(s);
  try {
    readPerson(args, 0, s.person[0]);
    readPerson(args, 4, s.person[1]);
  } catch (const BadInput& bad) {
    err << kPrefix << bad.message << "\n";
    return 2;
  }
  calculate(s);
  out << resultJson(s).dump() << "\n";
  return 0;
}

}  // namespace md::cli
