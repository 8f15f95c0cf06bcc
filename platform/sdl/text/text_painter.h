#pragma once
// Draws a block of text into a texture the size of its box: font, size, colour, letter and
// line spacing, alignment, wrapping, shrinking to fit, clipping, and for a focused input
// the caret and the underlined composition.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/text/font_cache.h"
#include "platform/sdl/sdl_handles.h"
#include "stage/element.h"

namespace md::sdl {

struct TextRequest {
  std::string_view text;  // the text, then any composition
  std::size_t compositionStart = std::string_view::npos;  // where the composition begins
  TextStyle style;
  double boxWidth = 0, boxHeight = 0;  // stage pixels; 0 takes the text's own extent
  bool caret = false;
  // An input shows its end when it is wider than its box.
  bool showEnd = false;
  bool operator==(const TextRequest&) const = default;
};

// What the painter made of a request: the picture and the size and lines it settled on.
struct PaintedText {
  SurfacePtr surface;  // null when nothing shows
  int fontPixels = 0;
  std::size_t lines = 0;
  std::vector<std::string> shownLines;  // each line as drawn, "…" included
  std::vector<int> lineTops;  // the row each drawn line's top lands on
};

struct TextImage {
  TexturePtr texture;  // null when nothing shows
  int width = 0, height = 0;  // pixels
};

class TextPainter {
 public:
  TextPainter(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), fonts_(fonts) {}

  // The lines sit centred vertically in the box while they fit it, else from its top.
  TextImage paint(const TextRequest& request, double scale);
  // The same picture as a surface (what paint turns into a texture).
  PaintedText paintSurface(const TextRequest& request, double scale);

 private:
  SDL_Renderer* renderer_;
  FontCache& fonts_;
};

}  // namespace md::sdl
