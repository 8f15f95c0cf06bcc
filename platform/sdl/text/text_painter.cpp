#include "platform/sdl/text/text_painter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/sdl/text/line_ink.h"
#include "platform/sdl/text/text_layout.h"
#include "platform/sdl/text/typeset.h"

namespace md::sdl {
namespace {

constexpr int kMaxSide = 8192;  // within every renderer's texture limit

struct Layout {
  std::vector<std::string_view> lines;
  double step = 1;          // from one line's top to the next, unless a line keeps its ink clear
  std::vector<double> tops;  // each line's top in the block
  double blockHeight = 0;   // all lines
  bool overflows = false;   // more lines than the box can hold
  bool wordCut = false;     // a word had to be broken between its characters
};

// Where the lines go, and the block's height: a step apart, and further where a line's ink
// would come within `clearance` of the line above.
void placeLines(const Typeset& t, Layout& l, double clearance) {
  std::vector<LineInk> ink(l.lines.size());
  if (clearance > 0 && l.lines.size() > 1)
    for (std::size_t i = 0; i < l.lines.size(); ++i) ink[i] = t.ink(l.lines[i]);
  l.tops = clearedLineTops(ink, l.step, clearance);
  l.blockHeight = l.tops.empty() ? 0 : l.tops.back() + t.height();
}

Layout layOut(const Typeset& t, std::string_view text, const TextRequest& r, double boxW, double boxH, double extra,
              double clearance, bool keepWords = false) {
  Layout l;
  l.step = std::max(1.0, t.lineSkip() + extra);
  std::size_t maxLines = boxH > 0 ? static_cast<std::size_t>(boxH / l.step) + 2 : std::numeric_limits<std::size_t>::max() - 1;
  Measure width = [&t](std::string_view s) { return t.width(s); };
  l.lines = breakLines(text, r.style.wrap, boxW, maxLines, width, &l.wordCut, keepWords);
  l.overflows = l.lines.size() > maxLines;
  placeLines(t, l, l.overflows ? 0 : clearance);
  return l;
}

// Wrapped text fits when its lines fit the height and no word had to be broken.
bool fits(const Typeset& t, const Layout& l, const TextRequest& r, double boxW, double boxH) {
  if (l.overflows || (boxH > 0 && l.blockHeight > boxH)) return false;
  if (r.style.wrap) return !l.wordCut;
  if (boxW <= 0) return true;
  for (std::string_view line : l.lines)
    if (t.width(line) > boxW) return false;
  return true;
}

}  // namespace

PaintedText TextPainter::paintSurface(const TextRequest& r, double scale) {
  const TextStyle& st = r.style;
  PaintedText painted;
  if (r.text.empty() && !r.caret) return painted;
  const double boxW = r.boxWidth > 0 ? std::round(r.boxWidth * scale) : 0;
  const double boxH = r.boxHeight > 0 ? std::round(r.boxHeight * scale) : 0;
  const double spacing = st.letterSpacing * scale, extra = st.lineSpacing * scale;
  // Whole pixels, so that the gap stays as wide wherever the block lands between pixels.
  const double clearance = std::ceil(st.lineClearance * scale);
  const int largest = std::max(1, static_cast<int>(std::lround(st.size * scale)));
  const int smallest = st.minSize > 0 ? std::clamp(static_cast<int>(std::lround(st.minSize * scale)), 1, largest) : largest;

  // Only what the box could ever show is laid out and drawn: an input keeps all of its text,
  // since it shows its end, but no character (cluster) of any text keeps a run of marks
  // longer than can be seen.
  std::size_t maxClusters = std::numeric_limits<std::size_t>::max();
  if (!r.showEnd && boxW > 0 && boxH > 0) {
    TTF_Font* small = fonts_.get(st.font, smallest);
    if (!small) return painted;
    const double step = std::max(1.0, TTF_FontLineSkip(small) + extra);
    maxClusters = static_cast<std::size_t>((boxW + 1) * (boxH / step + 2));
  }
  const std::string text = drawableText(r.text, maxClusters);
  std::size_t compositionStart = r.compositionStart;
  if (compositionStart != std::string_view::npos)
    compositionStart = std::min(text.size(), drawableText(r.text.substr(0, std::min(compositionStart, r.text.size()))).size());

  // Largest size first, one pixel smaller at a time until the text fits its box.
  Layout layout;
  bool fitted = false;
  for (int px = largest; px >= smallest; --px) {
    const Typeset attempt(fonts_, st.font, px, spacing);
    if (!attempt.ok()) return painted;
    painted.fontPixels = px;
    layout = layOut(attempt, text, r, boxW, boxH, extra, clearance);
    fitted = fits(attempt, layout, r, boxW, boxH);
    if (px == smallest || fitted) break;
  }
  const Typeset type(fonts_, st.font, painted.fontPixels, spacing);
  // Still too big at its smallest: the last line that shows, and every line too wide, end in "…".
  std::vector<std::string> cutLines;
  if (st.ellipsis && !fitted && boxW > 0 && !r.caret && compositionStart == std::string_view::npos) {
    // A word too long for a line is cut at its end rather than broken across lines.
    if (layout.wordCut) layout = layOut(type, text, r, boxW, boxH, extra, clearance, true);
    std::size_t shown = layout.lines.size();
    if (boxH > 0 && layout.blockHeight > boxH)
      shown = std::min(shown, static_cast<std::size_t>(std::max(0.0, (boxH - type.height()) / layout.step)) + 1);
    Measure width = [&type](std::string_view s) { return type.width(s); };
    const std::vector<std::string_view> whole = layout.lines;
    for (;;) {
      cutLines.clear();
      for (std::size_t i = 0; i < shown; ++i)
        cutLines.push_back(ellipsized(whole[i], boxW, width, i + 1 == shown && shown < whole.size()));
      layout.lines.assign(cutLines.begin(), cutLines.end());
      placeLines(type, layout, clearance);
      // Lines moved down to keep their ink clear take room of their own: one fewer shows.
      if (clearance <= 0 || shown <= 1 || boxH <= 0 || layout.blockHeight <= boxH) break;
      --shown;
    }
  }
  const double caretW = r.caret ? std::max(1.0, std::round(2 * scale)) : 0;

  double naturalW = 0;
  if (boxW <= 0)
    for (std::string_view line : layout.lines) naturalW = std::max(naturalW, type.width(line));
  int w = static_cast<int>(boxW > 0 ? boxW : std::ceil(naturalW + caretW));
  int h = static_cast<int>(boxH > 0 ? boxH : std::ceil(layout.blockHeight));
  w = std::clamp(w, 1, kMaxSide);
  h = std::clamp(h, 1, kMaxSide);

  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return painted;
  painted.lines = layout.lines.size();
  const SDL_Color colour{static_cast<Uint8>(st.color >> 16), static_cast<Uint8>(st.color >> 8),
                         static_cast<Uint8>(st.color), 255};
  // Transparent pixels of the text's own colour keep the edges of blended glyphs clean.
  SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, colour.r, colour.g, colour.b, 0));
  const Uint32 solid = SDL_MapRGBA(out->format, colour.r, colour.g, colour.b, 255);

  const double top = layout.blockHeight <= h ? (h - layout.blockHeight) / 2 : 0;
  const double room = w - caretW;
  Measure charWidth = [&type](std::string_view c) { return type.charWidth(c); };
  std::size_t offset = 0;  // of the line in text
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    std::string_view line = layout.lines[i];
    offset = cutLines.empty() ? static_cast<std::size_t>(line.data() - text.data()) : 0;
    const double y = top + layout.tops[i];
    if (y > h) break;
    const bool last = i + 1 == layout.lines.size();
    std::size_t from = 0, count = visibleHeadLength(line, room, charWidth);
    double x = 0;
    if (count < line.size()) {
      // Wider than the box: an input and right-aligned text show their end, the rest their start.
      if (r.showEnd || st.align == Align::Right) {
        from = visibleTailStart(line, room, charWidth);
        count = line.size() - from;
        x = room - type.width(line.substr(from));
      }
    } else {
      double lineW = type.width(line);
      if (st.align == Align::Center) x = (room - lineW) / 2;
      if (st.align == Align::Right) x = room - lineW;
    }
    std::string_view shown = line.substr(from, count);
    painted.shownLines.emplace_back(shown);
    painted.lineTops.push_back(static_cast<int>(std::lround(y)));
    if (y + type.height() >= 0) type.draw(out.get(), shown, x, y, colour);
    const double end = x + type.width(shown);
    const std::size_t shownStart = offset + from;
    if (compositionStart != std::string_view::npos && compositionStart < shownStart + shown.size()) {
      std::size_t cut = compositionStart > shownStart ? compositionStart - shownStart : 0;
      double ux = x + type.width(shown.substr(0, cut));
      int thick = std::max(1, static_cast<int>(std::lround(2 * scale)));
      SDL_Rect underline{static_cast<int>(ux), static_cast<int>(y) + type.ascent() + thick,
                         static_cast<int>(std::ceil(end - ux)), thick};
      SDL_FillRect(out.get(), &underline, solid);
    }
    if (r.caret && last) {
      SDL_Rect caret{static_cast<int>(std::lround(end + (shown.empty() ? 0 : spacing * 0.5))),
                     static_cast<int>(y), static_cast<int>(caretW), type.height()};
      if (caret.x + caret.w > w) caret.x = w - caret.w;
      SDL_FillRect(out.get(), &caret, solid);
    }
  }
  painted.surface = std::move(out);
  return painted;
}

TextImage TextPainter::paint(const TextRequest& r, double scale) {
  TextImage image;
  SurfacePtr surface = paintSurface(r, scale).surface;
  if (!surface) return image;
  image.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!image.texture) return image;
  SDL_SetTextureBlendMode(image.texture.get(), SDL_BLENDMODE_BLEND);
  image.width = surface->w;
  image.height = surface->h;
  return image;
}

}  // namespace md::sdl
