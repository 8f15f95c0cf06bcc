#include "platform/sdl/text/text_runs.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <utility>

#include "text/clusters.h"
#include "text/utf8.h"

namespace md::sdl {
namespace {

// Unicode's default-ignorable code points: drawn as nothing, so no face needs a glyph for them.
constexpr std::pair<char32_t, char32_t> kIgnorable[] = {
    {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
    {0x180B, 0x180F}, {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
    {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0000, 0xE0FFF},
};

// The scripts whose letters connect (or hang from one headline) within a word.
constexpr std::array<char, 5> kJoining[] = {
    {'A', 'r', 'a', 'b', 0}, {'S', 'y', 'r', 'c', 0}, {'N', 'k', 'o', 'o', 0}, {'M', 'o', 'n', 'g', 0},
    {'A', 'd', 'l', 'm', 0}, {'R', 'o', 'h', 'g', 0}, {'D', 'e', 'v', 'a', 0}, {'B', 'e', 'n', 'g', 0},
    {'G', 'u', 'r', 'u', 0}, {'G', 'u', 'j', 'r', 0}, {'O', 'r', 'y', 'a', 0}, {'T', 'i', 'b', 't', 0},
};

bool ignorable(char32_t c) {
  return std::any_of(std::begin(kIgnorable), std::end(kIgnorable),
                     [c](const auto& r) { return c >= r.first && c <= r.second; });
}

using Script = std::array<char, 5>;

Script scriptOf(char32_t c) {
  const hb_script_t s = hb_unicode_script(hb_unicode_funcs_get_default(), c);
  const hb_tag_t tag = hb_script_to_iso15924_tag(s);
  Script out{};
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((tag >> (24 - 8 * i)) & 0xFF);
  return out;
}

// Common (blanks, digits, punctuation, emoji), inherited (marks) or unknown: no script of its own.
bool neutral(const Script& s) { return s == Script{'Z', 'y', 'y', 'y', 0} || s == Script{'Z', 'i', 'n', 'h', 0} || s == Script{'Z', 'z', 'z', 'z', 0}; }

struct Cluster {
  std::string_view text;
  std::vector<char32_t> codePoints;
  FriBidiLevel level = 0;
  Script script{'Z', 'y', 'y', 'y', 0};
  std::size_t face = 0;
};

bool coversAll(const Covers& covers, std::size_t face, const std::vector<char32_t>& cps) {
  return std::all_of(cps.begin(), cps.end(), [&](char32_t c) { return ignorable(c) || covers(face, c); });
}

std::size_t faceFor(const Cluster& c, std::size_t faceCount, const Covers& covers) {
  for (std::size_t f = 0; f < faceCount; ++f)
    if (coversAll(covers, f, c.codePoints)) return f;
  for (std::size_t f = 0; f < faceCount; ++f)
    if (covers(f, c.codePoints.front())) return f;
  return 0;
}

// Each cluster's embedding level: that of its first code point.
void levelClusters(std::vector<Cluster>& clusters) {
  std::vector<FriBidiChar> cps;
  for (const Cluster& c : clusters) cps.insert(cps.end(), c.codePoints.begin(), c.codePoints.end());
  const auto n = static_cast<FriBidiStrIndex>(cps.size());
  std::vector<FriBidiCharType> types(cps.size());
  std::vector<FriBidiBracketType> brackets(cps.size());
  std::vector<FriBidiLevel> levels(cps.size());
  fribidi_get_bidi_types(cps.data(), n, types.data());
  fribidi_get_bracket_types(cps.data(), n, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) == 0) return;
  std::size_t at = 0;
  for (Cluster& c : clusters) {
    c.level = levels[at];
    at += c.codePoints.size();
  }
}

// Marks and neutrals take the script of the letters before them (or, at the start, after them).
void scriptClusters(std::vector<Cluster>& clusters) {
  for (Cluster& c : clusters) c.script = scriptOf(c.codePoints.front());
  auto firstReal = std::find_if(clusters.begin(), clusters.end(), [](const Cluster& c) { return !neutral(c.script); });
  Script last = firstReal == clusters.end() ? Script{'Z', 'y', 'y', 'y', 0} : firstReal->script;
  for (Cluster& c : clusters) {
    if (neutral(c.script))
      c.script = last;
    else
      last = c.script;
  }
}

// Unicode's rule L2: from the highest level down to the lowest odd one, every stretch of runs
// at that level or above is reversed.
void reorder(std::vector<TextRun>& runs, const std::vector<FriBidiLevel>& levels) {
  if (runs.empty()) return;
  const FriBidiLevel highest = *std::max_element(levels.begin(), levels.end());
  FriBidiLevel lowestOdd = highest + 1;
  for (FriBidiLevel l : levels)
    if (l % 2 == 1) lowestOdd = std::min(lowestOdd, l);
  std::vector<FriBidiLevel> order = levels;
  for (int level = highest; level >= lowestOdd; --level) {
    for (std::size_t i = 0; i < runs.size();) {
      if (order[i] < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < runs.size() && order[j] >= level) ++j;
      std::reverse(runs.begin() + i, runs.begin() + j);
      std::reverse(order.begin() + i, order.begin() + j);
      i = j;
    }
  }
}

}  // namespace

bool joinsLetters(const std::array<char, 5>& script) {
  return std::find(std::begin(kJoining), std::end(kJoining), script) != std::end(kJoining);
}

std::vector<TextRun> visualRuns(std::string_view line, std::size_t faceCount, const Covers& covers) {
  std::vector<Cluster> clusters;
  for (std::string_view c : Clusters(line)) clusters.push_back(Cluster{c, codePointsOf(c)});
  if (clusters.empty()) return {};
  levelClusters(clusters);
  scriptClusters(clusters);
  for (std::size_t i = 0; i < clusters.size(); ++i) {
    Cluster& c = clusters[i];
    // Blanks, digits and punctuation keep the first face's look where it has them; else they
    // stay in the face of the letters before them, so that a run is not cut for them.
    const bool isNeutral = neutral(scriptOf(c.codePoints.front()));
    if (isNeutral && coversAll(covers, 0, c.codePoints))
      c.face = 0;
    else if (isNeutral && i > 0 && coversAll(covers, clusters[i - 1].face, c.codePoints))
      c.face = clusters[i - 1].face;
    else
      c.face = faceFor(c, std::max<std::size_t>(faceCount, 1), covers);
  }

  std::vector<TextRun> runs;
  std::vector<FriBidiLevel> levels;
  for (const Cluster& c : clusters) {
    TextRun* last = runs.empty() ? nullptr : &runs.back();
    if (last && levels.back() == c.level && last->face == c.face && last->script == c.script) {
      last->text = std::string_view(last->text.data(), static_cast<std::size_t>(c.text.data() + c.text.size() - last->text.data()));
      ++last->clusters;
      continue;
    }
    runs.push_back(TextRun{c.text, c.face, c.level % 2 == 1, c.script, 1});
    levels.push_back(c.level);
  }
  reorder(runs, levels);
  return runs;
}

std::u32string lackingCharacters(std::string_view line, std::size_t faceCount, const Covers& covers) {
  std::u32string out;
  for (char32_t c : codePointsOf(line)) {
    if (ignorable(c) || out.find(c) != std::u32string::npos) continue;
    bool had = false;
    for (std::size_t f = 0; f < faceCount && !had; ++f) had = covers(f, c);
    if (!had) out.push_back(c);
  }
  return out;
}

}  // namespace md::sdl
