#include "platform/sdl/text/text_layout.h"

#include <utility>

#include "text/clusters.h"
#include "text/utf8.h"

namespace md::sdl {
namespace {

bool isBlank(char c) { return c == ' '; }

// Ideographs and kana: a line may break before or after any of them, blanks or not.
constexpr std::pair<char32_t, char32_t> kBreaksAround[] = {
    {0x2E80, 0x2FDF}, {0x3040, 0x309F}, {0x30A0, 0x30FF}, {0x3100, 0x312F}, {0x31A0, 0x31FF},
    {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}, {0x20000, 0x3FFFF},
};
// What may not start a line (small kana, the prolonged sound mark, closing punctuation,
// iteration marks) or belongs to the character before it (marks, selectors, joiners).
constexpr std::pair<char32_t, char32_t> kStaysBehind[] = {
    {0x0300, 0x036F}, {0x200D, 0x200D}, {0x3001, 0x3002}, {0x3005, 0x3005}, {0x3009, 0x3009},
    {0x300B, 0x300B}, {0x300D, 0x300D}, {0x300F, 0x300F}, {0x3011, 0x3011}, {0x3041, 0x3041},
    {0x3043, 0x3043}, {0x3045, 0x3045}, {0x3047, 0x3047}, {0x3049, 0x3049}, {0x3063, 0x3063},
    {0x3083, 0x3083}, {0x3085, 0x3085}, {0x3087, 0x3087}, {0x308E, 0x308E}, {0x3095, 0x3096},
    {0x3099, 0x309E}, {0x30A1, 0x30A1}, {0x30A3, 0x30A3}, {0x30A5, 0x30A5}, {0x30A7, 0x30A7},
    {0x30A9, 0x30A9}, {0x30C3, 0x30C3}, {0x30E3, 0x30E3}, {0x30E5, 0x30E5}, {0x30E7, 0x30E7},
    {0x30EE, 0x30EE}, {0x30F5, 0x30F6}, {0x30FB, 0x30FE}, {0x31F0, 0x31FF}, {0xFE00, 0xFE0F},
    {0xFF01, 0xFF01}, {0xFF09, 0xFF09}, {0xFF0C, 0xFF0C}, {0xFF0E, 0xFF0E}, {0xFF1F, 0xFF1F},
    {0xE0100, 0xE01EF},
};

template <std::size_t N>
bool within(const std::pair<char32_t, char32_t> (&ranges)[N], char32_t c) {
  for (const auto& r : ranges)
    if (c >= r.first && c <= r.second) return true;
  return false;
}

// Where the piece that starts at `i` ends: before a blank, after a hyphen, and on either
// side of an ideograph or kana. Bytes below 0x80 are taken one at a time, as before.
std::size_t endOfPiece(std::string_view para, std::size_t i) {
  const std::size_t start = i;
  bool afterWide = false;
  while (i < para.size() && !isBlank(para[i])) {
    const auto byte = static_cast<unsigned char>(para[i]);
    const CodePointRead r = byte < 0x80 ? CodePointRead{byte, 1, true} : readCodePoint(para.substr(i));
    const bool wide = within(kBreaksAround, r.codePoint);
    if (i > start && (wide || afterWide) && !within(kStaysBehind, r.codePoint)) break;
    i += r.length;
    afterWide = wide || (afterWide && within(kStaysBehind, r.codePoint));
    if (byte == '-') break;
  }
  return i;
}

// Splits a word too wide for a line into pieces that fit (at least one character each).
void breakWord(std::string_view word, double maxWidth, std::size_t maxLines, const Measure& width,
               std::vector<std::string_view>& out, std::string_view& rest) {
  std::vector<std::string_view> cs = clustersOf(word);
  std::size_t start = 0, end = 0;
  for (std::string_view c : cs) {
    if (out.size() > maxLines) break;
    std::size_t cEnd = static_cast<std::size_t>(c.data() - word.data()) + c.size();
    if (end > start && width(word.substr(start, cEnd - start)) > maxWidth) {
      out.push_back(word.substr(start, end - start));
      start = end;
    }
    end = cEnd;
  }
  rest = word.substr(start);
}

// Pieces of a paragraph end before a blank or just after a hyphen; a line takes as many
// whole pieces as fit.
void wrapParagraph(std::string_view para, double maxWidth, std::size_t maxLines, const Measure& width,
                   std::vector<std::string_view>& out, bool& cut, bool keepWords) {
  std::size_t lineStart = std::string_view::npos, lineEnd = 0;
  std::size_t i = 0;
  bool any = false;
  while (i < para.size() && out.size() <= maxLines) {
    while (i < para.size() && isBlank(para[i])) ++i;
    if (i >= para.size()) break;
    std::size_t pieceStart = i;
    i = endOfPiece(para, i);
    const std::size_t pieceEnd = i;
    any = true;
    if (lineStart != std::string_view::npos && width(para.substr(lineStart, pieceEnd - lineStart)) <= maxWidth) {
      lineEnd = pieceEnd;
      continue;
    }
    if (lineStart != std::string_view::npos) out.push_back(para.substr(lineStart, lineEnd - lineStart));
    std::string_view piece = para.substr(pieceStart, pieceEnd - pieceStart);
    if (width(piece) > maxWidth) {
      cut = true;
      if (!keepWords) {
        std::string_view rest;
        breakWord(piece, maxWidth, maxLines, width, out, rest);
        pieceStart = static_cast<std::size_t>(rest.data() - para.data());
      }
    }
    lineStart = pieceStart;
    lineEnd = pieceEnd;
  }
  if (!any) out.push_back(para.substr(0, 0));
  else if (lineStart != std::string_view::npos && out.size() <= maxLines)
    out.push_back(para.substr(lineStart, lineEnd - lineStart));
}

}  // namespace

std::string drawableText(std::string_view s, std::size_t maxClusters) {
  std::string out;
  std::size_t count = 0;
  for (std::string_view cluster : Clusters(s)) {
    if (count++ == maxClusters) break;
    for (std::size_t kept = 0; kept < kMaxClusterCodePoints && !cluster.empty(); ++kept) {
      const std::size_t length = readCodePoint(cluster).length;
      out += cluster.substr(0, length);
      cluster.remove_prefix(length);
    }
  }
  return out;
}

std::string ellipsized(std::string_view line, double maxWidth, const Measure& width, bool moreFollows) {
  if (!moreFollows && width(line) <= maxWidth) return std::string(line);
  static constexpr std::string_view kMark = "\u2026";
  const std::vector<std::string_view> cs = clustersOf(line);
  const auto withMark = [&](std::size_t k) {
    std::size_t end = k == 0 ? 0 : static_cast<std::size_t>(cs[k - 1].data() - line.data()) + cs[k - 1].size();
    while (end > 0 && isBlank(line[end - 1])) --end;
    return std::string(line.substr(0, end)) + std::string(kMark);
  };
  // Widths grow with the characters kept: the most that fit, found by halving.
  std::size_t low = 0, high = cs.size();
  while (low < high) {
    const std::size_t mid = (low + high + 1) / 2;
    if (width(withMark(mid)) <= maxWidth) low = mid;
    else high = mid - 1;
  }
  return withMark(low);
}

std::vector<std::string_view> breakLines(std::string_view text, bool wrap, double maxWidth, std::size_t maxLines,
                                         const Measure& width, bool* wordCut, bool keepWords) {
  std::vector<std::string_view> out;
  bool cut = false;
  std::size_t start = 0;
  while (out.size() <= maxLines) {
    std::size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (wrap && maxWidth > 0) wrapParagraph(para, maxWidth, maxLines, width, out, cut, keepWords);
    else out.push_back(para);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  if (wordCut) *wordCut = cut;
  return out;
}

std::size_t visibleTailStart(std::string_view line, double maxWidth, const Measure& charWidth) {
  std::size_t window = 256;
  while (true) {
    const std::size_t start = line.size() > window ? codePointStart(line, line.size() - window) : 0;
    std::vector<std::string_view> cs = clustersOf(line.substr(start));
    // Cut into the middle of the text, the first piece may be part of a larger character.
    std::size_t first = start > 0 ? 1 : 0;
    double w = 0;
    for (std::size_t i = cs.size(); i-- > first;) {
      w += charWidth(cs[i]);
      if (w >= maxWidth) return static_cast<std::size_t>(cs[i].data() - line.data());
    }
    if (start == 0) return 0;
    window *= 4;
  }
}

std::size_t visibleHeadLength(std::string_view line, double maxWidth, const Measure& charWidth) {
  std::size_t window = 256;
  while (true) {
    std::size_t end = std::min(line.size(), window);
    std::vector<std::string_view> cs = clustersOf(line.substr(0, end));
    // The last piece may be cut short by the window; it is only counted when the window holds all.
    std::size_t count = end < line.size() && !cs.empty() ? cs.size() - 1 : cs.size();
    double w = 0;
    for (std::size_t i = 0; i < count; ++i) {
      w += charWidth(cs[i]);
      if (w >= maxWidth) return static_cast<std::size_t>(cs[i].data() - line.data()) + cs[i].size();
    }
    if (end == line.size()) return line.size();
    window *= 4;
  }
}

}  // namespace md::sdl
