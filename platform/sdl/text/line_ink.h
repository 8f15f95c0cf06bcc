#pragma once
// Where the lines of a block go when their ink must keep clear of the line above: marks on
// capitals (Á, Ñ, Å) reach far above the letters, and lines drawn close together would let
// them touch the line before. Measured from the drawn glyphs, so any face and size holds.
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace md::sdl {

// The rows of a drawn line that hold ink, from its top: top inclusive, bottom exclusive.
struct InkRows {
  int top = 0, bottom = 0;
  bool any() const { return top < bottom; }
};

// Rows of the surface with any pixel not wholly transparent (none for a null surface).
InkRows inkRows(SDL_Surface* surface);

// The text without its combining marks (accents, tildes, rings, cedillas): what its letters
// alone draw. Text that is not valid UTF-8 comes back as it is.
std::string withoutMarks(std::string_view utf8);

// One line's ink as drawn, and the ink of its letters alone (the line drawn withoutMarks).
// Letters left empty count every ink as marks.
struct LineInk {
  InkRows drawn, letters;
};

// The top of each line, the first at 0: `step` below the one before, or lower still where
// its ink would come within `clearance` of the ink of the last line above that has any and
// nearer than the two lines' letters alone come. So lines without marks keep their steps.
std::vector<double> clearedLineTops(const std::vector<LineInk>& ink, double step, double clearance);

}  // namespace md::sdl
