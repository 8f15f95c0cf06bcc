/*
 * Measures which rows of a rendered line hold ink, and spaces the lines of a block by such
 * measurements. The ink of a line as drawn and the ink of the same line after withoutMarks go side
 * by side into a LineInk, from which clearedLineTops works out the positions. The functions share
 * no state.
 */
#include "platform/sdl/text/line_ink.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace md::sdl {

InkRows inkRows(SDL_Surface* surface) {
  if (!surface) return {};
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba || SDL_LockSurface(rgba.get()) != 0) return {};
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  int top = rgba->h, bottom = 0;
  for (int y = 0; y < rgba->h; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] != 0) {
        top = std::min(top, y);
        bottom = y + 1;
        break;
      }
  }
  SDL_UnlockSurface(rgba.get());
  // Without ink, top is still the height and bottom is 0, so the min makes both 0 and any() is
  // false.
  return {std::min(top, bottom), bottom};
}

std::string withoutMarks(std::string_view utf8) {
  utf8proc_uint8_t* stripped = nullptr;
  const utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()), static_cast<utf8proc_ssize_t>(utf8.size()),
                   &stripped, static_cast<utf8proc_option_t>(UTF8PROC_COMPOSE | UTF8PROC_STRIPMARK));
  // A negative length is utf8proc's error code, not a size, so it must be tested before it is used
  // to build the string.
  std::string out = length < 0 ? std::string(utf8) : std::string(reinterpret_cast<const char*>(stripped), length);
  std::free(stripped);
  return out;
}

std::vector<double> clearedLineTops(const std::vector<LineInk>& ink, double step, double clearance) {
  std::vector<double> tops;
  tops.reserve(ink.size());
  // How far the lines so far have moved down; a block that moves none keeps i * step exactly.
  double moved = 0;
  const LineInk* above = nullptr;  // the last line with ink
  double aboveTop = 0;
  for (std::size_t i = 0; i < ink.size(); ++i) {
    const LineInk& line = ink[i];
    const double stepped = static_cast<double>(i) * step;
    double top = stepped + moved;
    if (clearance > 0 && above && line.drawn.any()) {
      const double gap = top + line.drawn.top - (aboveTop + above->drawn.bottom);
      const bool letters = line.letters.any() && above->letters.any();
      const double lettersGap = letters ? top + line.letters.top - (aboveTop + above->letters.bottom)
                                        : std::numeric_limits<double>::infinity();
      // With step 18 and clearance 2, ink at 4 to 18 above, and below it drawn 0 to 16 with
      // letters 4 to 16, gap is 0 and lettersGap 4: the line moves from 18 to 20, and later lines
      // keep the extra 2.
      if (gap < clearance && gap < lettersGap) {
        top = aboveTop + above->drawn.bottom + clearance - line.drawn.top;
        moved = top - stepped;
      }
    }
    if (line.drawn.any()) {
      above = &line;
      aboveTop = top;
    }
    tops.push_back(top);
  }
  return tops;
}

}  // namespace md::sdl
