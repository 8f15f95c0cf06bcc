#pragma once
// A font-free, deliberately generous guess at the room a text takes, so that tests can
// show a text fits its box without the renderer (which does the real shrinking). Widths
// are per code point from the font's average glyph, wider for capitals; lines are 1.25
// times the size apart.
#include <string_view>

#include "stage/element.h"

namespace md::fit {

// The width of one line of text at `size` in the style's font and letter spacing.
double lineWidth(std::string_view line, const TextStyle& style, double size);

// Lines the text takes in a box `boxWidth` wide: breaks at "\n", and with wrap also at
// blanks (a word wider than the box is cut between characters).
int lineCount(std::string_view text, const TextStyle& style, double size, double boxWidth);

// True when the text fits a box of that size at `size`: every line (with wrap, every word)
// no wider than the box and all lines together no taller.
bool fits(std::string_view text, const TextStyle& style, double size, double boxWidth, double boxHeight);

// An element's own text in its box: all of it, no word cut, at its smallest allowed size.
bool fitsItsBox(const Element& e);

}  // namespace md::fit
