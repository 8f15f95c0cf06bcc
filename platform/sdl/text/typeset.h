#pragma once
// One face at one size with its letter spacing: measures and draws lines of text. What the
// face has no glyph for is drawn by its fallback faces at the same size and baseline; a line
// with right-to-left text or a script that must be shaped goes through runs (text_runs.h),
// each shaped with its own script and direction. Text the face alone draws left to right
// takes the face's own path, unchanged.
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/text/font_cache.h"
#include "platform/sdl/text/line_ink.h"
#include "platform/sdl/sdl_handles.h"

namespace md::sdl {

class Typeset {
 public:
  Typeset(FontCache& fonts, std::string_view fontName, int pixelSize, double spacing = 0);

  bool ok() const { return font_ != nullptr; }
  TTF_Font* font() const { return font_; }

  double width(std::string_view run) const;
  // One character and the gap after it.
  double charWidth(std::string_view c) const;
  void draw(SDL_Surface* into, std::string_view run, double x, double y, SDL_Color colour) const;
  // The line alone, as tall as the face and as wide as it draws (null for an empty line).
  SurfacePtr render(std::string_view line, SDL_Color colour) const;
  // The rows the run inks when drawn at a line's top, and its letters without their marks.
  LineInk ink(std::string_view run) const;

  int height() const;
  int lineSkip() const;
  int ascent() const;

 private:
  // A piece drawn with one call to the font engine, in the order pieces show, left to right.
  struct Piece {
    TTF_Font* font;
    std::string text;
    bool rightToLeft;
    char script[5];
  };
  bool plain(std::string_view run) const;
  std::vector<Piece> pieces(std::string_view run) const;
  double pieceWidth(const Piece& p) const;
  void blitPiece(SDL_Surface* into, const Piece& p, double x, double y, SDL_Color colour) const;
  double plainWidth(std::string_view run) const;
  void blit(SDL_Surface* into, std::string_view run, double x, double y, SDL_Color colour) const;
  // One character, its picture kept by the font cache.
  void blitCharacter(SDL_Surface* into, std::string_view c, double x, double y, SDL_Color colour) const;
  static void blitAt(SDL_Surface* into, SDL_Surface* glyphs, double x, double y);
  InkRows rows(std::string_view run) const;

  FontCache* fonts_;
  std::string name_;
  int pixels_;
  TTF_Font* font_;
  double spacing_;
};

}  // namespace md::sdl
