/*
 * Measures and draws a run of text by one of two paths, chosen anew by plain() on each call. A
 * plain run is measured through the font cache and drawn with the face itself; other runs are cut
 * into pieces, each shaped, measured and blitted in turn from left to right. Width and draw cut a
 * run the same way and put the same gap between its parts, so a measured line matches the drawn
 * one. Ink rows are found by drawing the run on a scratch surface and scanning it.
 */
#include "platform/sdl/text/typeset.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/sdl/text/fallback_faces.h"
#include "platform/sdl/text/text_runs.h"
#include "text/clusters.h"
#include "text/utf8.h"

namespace md::sdl {
namespace {

constexpr int kMaxSide = 8192;  // within every renderer's texture limit

// Code points a left-to-right face draws one after another with nothing to shape: Latin,
// Greek, Cyrillic and their marks, and the symbols and punctuation blocks, less the
// controls that change direction.
bool leftToRightOnly(char32_t c) {
  // U+00E9 passes here and U+2014 passes the range below, while U+05D0 falls between the two and
  // fails; U+202E lies in range but is turned away as a direction control.
  if (c < 0x0590) return true;
  if (c < 0x1D00 || c > 0x2BFF) return false;
  return !(c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069));
}

// The font engine keeps a direction and a script per font: set for one call, then put back
// to its defaults, which the plain path relies on.
class Shaping {
 public:
  Shaping(TTF_Font* font, bool rightToLeft, const char* script) : font_(font) {
    TTF_SetFontDirection(font_, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font_, script);
  }
  ~Shaping() {
    TTF_SetFontDirection(font_, TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font_, "Zzzz");
  }
  // A copy would put the defaults back a second time, perhaps while the font is set for another
  // piece.
  Shaping(const Shaping&) = delete;
  Shaping& operator=(const Shaping&) = delete;

 private:
  TTF_Font* font_;
};

}  // namespace

// The font may come back null, so callers check ok() before they measure or draw: the metrics
// below hand the pointer straight to SDL_ttf.
Typeset::Typeset(FontCache& fonts, std::string_view fontName, int pixelSize, double spacing)
    : fonts_(&fonts), name_(fontName), pixels_(pixelSize), font_(fonts.get(fontName, pixelSize)), spacing_(spacing) {}

int Typeset::height() const { return TTF_FontHeight(font_); }
int Typeset::lineSkip() const { return TTF_FontLineSkip(font_); }
int Typeset::ascent() const { return TTF_FontAscent(font_); }

// ASCII bytes are stepped over here and answered for together by coversAscii at the end; other
// characters are asked about one by one, and the first failure sends the whole run to pieces().
bool Typeset::plain(std::string_view run) const {
  for (std::size_t i = 0; i < run.size();) {
    if (static_cast<unsigned char>(run[i]) < 0x80) {
      ++i;
      continue;
    }
    const CodePointRead r = readCodePoint(run.substr(i));
    if (!leftToRightOnly(r.codePoint) || !fonts_->covers(name_, 0, r.codePoint)) return false;
    i += r.length;
  }
  return fonts_->coversAscii(name_);
}

std::vector<Typeset::Piece> Typeset::pieces(std::string_view run) const {
  const std::size_t count = fonts_->faceCount(name_);
  FontCache& fonts = *fonts_;
  const std::string& name = name_;
  const Covers covers = [&fonts, &name](std::size_t face, char32_t c) { return fonts.covers(name, face, c); };
  const std::vector<TextRun> runs = visualRuns(run, count, covers);
  for (char32_t c : lackingCharacters(run, count, covers)) noteLackingCharacter(c);
  std::vector<Piece> out;
  for (const TextRun& r : runs) {
    TTF_Font* font = fonts_->face(name_, r.face, pixels_);
    // A face that can't be opened at this size gives way to the main font, so the piece still
    // takes its place in the line.
    if (!font) font = font_;
    Piece p{font, std::string(r.text), r.rightToLeft, {}};
    std::memcpy(p.script, r.script.data(), sizeof p.script);
    // With spacing, a run of a joining script stays one piece and gets a gap only at its ends.
    if (spacing_ == 0 || joinsLetters(r.script)) {
      out.push_back(std::move(p));
      continue;
    }
    // Letters spaced one by one, in the order they show.
    std::vector<std::string_view> cs = clustersOf(r.text);
    // Clusters come in reading order, but pieces are listed as they show, so a right-to-left run
    // is turned round.
    if (r.rightToLeft) std::reverse(cs.begin(), cs.end());
    for (std::string_view c : cs) {
      Piece one = p;
      one.text = std::string(c);
      out.push_back(std::move(one));
    }
  }
  return out;
}

// Measured under the same direction and script as blitPiece draws with, since shaping can change
// the width. A failed measure counts as 0.
double Typeset::pieceWidth(const Piece& p) const {
  Shaping shaping(p.font, p.rightToLeft, p.script);
  int w = 0, h = 0;
  return TTF_SizeUTF8(p.font, p.text.c_str(), &w, &h) == 0 ? w : 0;
}

void Typeset::blitPiece(SDL_Surface* into, const Piece& p, double x, double y, SDL_Color colour) const {
  if (p.text.empty()) return;
  SurfacePtr glyphs;
  {
    Shaping shaping(p.font, p.rightToLeft, p.script);
    glyphs.reset(TTF_RenderUTF8_Blended(p.font, p.text.c_str(), colour));
  }
  if (!glyphs) return;
  // Every face sits on this face's baseline.
  const double baseline = y + ascent() - TTF_FontAscent(p.font);
  SDL_Rect at{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(baseline)), glyphs->w, glyphs->h};
  SDL_BlitSurface(glyphs.get(), nullptr, into, &at);
}

double Typeset::width(std::string_view run) const {
  if (run.empty()) return 0;
  if (!plain(run)) {
    const std::vector<Piece> ps = pieces(run);
    double w = 0;
    for (const Piece& p : ps) w += pieceWidth(p);
    // Gaps lie only between pieces: widths 10, 12 and 8 with spacing 2 give 34.
    return ps.empty() ? 0 : w + spacing_ * static_cast<double>(ps.size() - 1);
  }
  if (spacing_ == 0) return plainWidth(run);
  std::vector<std::string_view> cs = clustersOf(run);
  double w = 0;
  for (std::string_view c : cs) w += plainWidth(c);
  return w + spacing_ * static_cast<double>(cs.size() - 1);
}

double Typeset::charWidth(std::string_view c) const { return width(c) + spacing_; }

void Typeset::draw(SDL_Surface* into, std::string_view run, double x, double y, SDL_Color colour) const {
  if (!plain(run)) {
    for (const Piece& p : pieces(run)) {
      if (x > into->w) break;
      const double w = pieceWidth(p);
      // A piece wholly left of the surface is not drawn, yet x still moves past it so that later
      // pieces land in place.
      if (x + w >= 0) blitPiece(into, p, x, y, colour);
      x += w + spacing_;
    }
    return;
  }
  if (spacing_ == 0) {
    blit(into, run, x, y, colour);
    return;
  }
  for (std::string_view c : clustersOf(run)) {
    if (x > into->w) break;
    double w = plainWidth(c);
    if (x + w >= 0) blitCharacter(into, c, x, y, colour);
    // x keeps its fraction and is rounded only when blitted, so rounding errors don't add up along
    // the line.
    x += w + spacing_;
  }
}

SurfacePtr Typeset::render(std::string_view line, SDL_Color colour) const {
  if (line.empty()) return nullptr;
  // SDL_ttf needs a terminated string, which a view into a longer text doesn't give, hence the
  // copy.
  if (plain(line) && spacing_ == 0) return SurfacePtr(TTF_RenderUTF8_Blended(font_, std::string(line).c_str(), colour));
  // A line wider than kMaxSide loses what lies past that width.
  const int w = std::clamp(static_cast<int>(std::ceil(width(line))), 1, kMaxSide);
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, std::max(1, height()), 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return nullptr;
  // Transparent pixels of the text's own colour keep the edges of blended glyphs clean.
  SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, colour.r, colour.g, colour.b, 0));
  draw(out.get(), line, 0, 0, colour);
  return out;
}

LineInk Typeset::ink(std::string_view run) const {
  const InkRows drawn = rows(run);
  const std::string letters = withoutMarks(run);
  // Without marks to remove, the letters' rows are the run's own, which saves a second drawing.
  return {drawn, letters == run ? drawn : rows(letters)};
}

InkRows Typeset::rows(std::string_view run) const {
  // A margin each side keeps glyphs that reach past their advance whole.
  const int margin = height();
  // A run 100 wide in a face 20 high gets 140 columns and is drawn from column 20.
  const int w = std::clamp(static_cast<int>(std::ceil(width(run))) + 2 * margin, 1, kMaxSide);
  SurfacePtr scratch(SDL_CreateRGBSurfaceWithFormat(0, w, std::max(1, height()), 32, SDL_PIXELFORMAT_ARGB8888));
  if (!scratch) return {};
  draw(scratch.get(), run, margin, 0, SDL_Color{255, 255, 255, 255});
  return inkRows(scratch.get());
}

double Typeset::plainWidth(std::string_view run) const { return fonts_->plainWidth(name_, pixels_, run); }

void Typeset::blit(SDL_Surface* into, std::string_view run, double x, double y, SDL_Color colour) const {
  if (run.empty()) return;
  SurfacePtr glyphs(TTF_RenderUTF8_Blended(font_, std::string(run).c_str(), colour));
  if (glyphs) blitAt(into, glyphs.get(), x, y);
}

void Typeset::blitCharacter(SDL_Surface* into, std::string_view c, double x, double y, SDL_Color colour) const {
  if (c.empty()) return;
  // The blit reads the picture only, so one kept picture serves every copy of the character.
  if (const SDL_Surface* glyph = fonts_->character(name_, pixels_, c, colour))
    blitAt(into, const_cast<SDL_Surface*>(glyph), x, y);
}

void Typeset::blitAt(SDL_Surface* into, SDL_Surface* glyphs, double x, double y) {
  SDL_Rect at{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), glyphs->w, glyphs->h};
  SDL_BlitSurface(glyphs, nullptr, into, &at);
}

}  // namespace md::sdl
