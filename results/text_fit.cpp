#include "results/text_fit.h"

#include <vector>

#include "text/utf8.h"

namespace md::fit {
namespace {

// Em widths a little above the embedded fonts' own averages.
struct GlyphWidths {
  std::string_view font;
  double small, capital;
};
constexpr GlyphWidths kFonts[] = {
    {"body", 0.55, 0.74}, {"body-bold", 0.62, 0.82}, {"condensed-bold", 0.56, 0.74}, {"display", 0.62, 0.86}};
constexpr GlyphWidths kUnknownFont{"", 0.65, 0.9};
constexpr double kBlankEm = 0.34;
constexpr double kSymbolEm = 1.0;  // signs and other pictographs
constexpr double kLineHeightEm = 1.25;

const GlyphWidths& widthsOf(std::string_view font) {
  for (const GlyphWidths& g : kFonts)
    if (g.font == font) return g;
  return kUnknownFont;
}

bool isWide(char32_t cp) {
  return (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9') || cp == '%' || cp == '&' ||
         (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7);
}

double glyphWidth(char32_t cp, const GlyphWidths& g, double size, double spacing) {
  const double em = cp == ' ' ? kBlankEm : isWide(cp) ? g.capital : cp >= 0x2000 ? kSymbolEm : g.small;
  return em * size + spacing;
}

// Lines one paragraph (no "\n") takes when wrapped greedily at blanks; `cut` is set when a
// word is wider than a whole line.
int wrappedLines(std::string_view paragraph, const TextStyle& style, double size, double boxWidth, bool& cut) {
  const GlyphWidths& g = widthsOf(style.font);
  const double blank = glyphWidth(' ', g, size, style.letterSpacing);
  int lines = 1;
  double used = 0;  // width of the line being filled
  bool empty = true;
  std::size_t from = 0;
  while (from <= paragraph.size()) {
    const std::size_t end = std::min(paragraph.find(' ', from), paragraph.size());
    const std::vector<char32_t> word = codePointsOf(paragraph.substr(from, end - from));
    double w = 0;
    for (char32_t cp : word) w += glyphWidth(cp, g, size, style.letterSpacing);
    if (!empty && used + blank + w > boxWidth) {
      ++lines;
      used = 0;
      empty = true;
    }
    if (!empty) used += blank;
    if (used + w <= boxWidth) {
      used += w;
    } else {
      // Wider than a whole line: cut between its characters.
      cut = true;
      for (char32_t cp : word) {
        const double cw = glyphWidth(cp, g, size, style.letterSpacing);
        if (used > 0 && used + cw > boxWidth) {
          ++lines;
          used = 0;
        }
        used += cw;
      }
    }
    empty = false;
    from = end + 1;
  }
  return lines;
}

template <class F>
void eachLine(std::string_view text, F&& f) {
  std::size_t from = 0;
  while (true) {
    const std::size_t end = text.find('\n', from);
    f(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
    if (end == std::string_view::npos) return;
    from = end + 1;
  }
}

}  // namespace

double lineWidth(std::string_view line, const TextStyle& style, double size) {
  const GlyphWidths& g = widthsOf(style.font);
  double w = 0;
  for (char32_t cp : codePointsOf(line)) w += glyphWidth(cp, g, size, style.letterSpacing);
  return w;
}

namespace {

struct Laid {
  int lines = 0;
  bool tooWide = false;  // a line (or, wrapped, a word) is wider than the box
};

Laid layOut(std::string_view text, const TextStyle& style, double size, double boxWidth) {
  Laid laid;
  eachLine(text, [&](std::string_view line) {
    if (style.wrap) {
      laid.lines += wrappedLines(line, style, size, boxWidth, laid.tooWide);
    } else {
      ++laid.lines;
      laid.tooWide = laid.tooWide || lineWidth(line, style, size) > boxWidth;
    }
  });
  return laid;
}

}  // namespace

int lineCount(std::string_view text, const TextStyle& style, double size, double boxWidth) {
  return layOut(text, style, size, boxWidth).lines;
}

bool fits(std::string_view text, const TextStyle& style, double size, double boxWidth, double boxHeight) {
  const Laid laid = layOut(text, style, size, boxWidth);
  const double height = laid.lines * kLineHeightEm * size + (laid.lines - 1) * style.lineSpacing;
  return !laid.tooWide && height <= boxHeight;
}

bool fitsItsBox(const Element& e) {
  const double smallest = e.style.minSize > 0 ? e.style.minSize : e.style.size;
  // Wrapped text shrinks rather than break a word, so at the smallest size every word must
  // fit a line.
  return fits(e.text, e.style, smallest, e.width, e.height);
}

}  // namespace md::fit
