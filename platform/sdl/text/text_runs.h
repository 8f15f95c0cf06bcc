#pragma once
// A line cut into runs that one face shapes whole, in one direction and one script, listed in
// the order they show from left to right (Unicode's bidirectional algorithm, through fribidi).
// Which face draws what comes from a coverage question, so the rules are checked without fonts.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace md::sdl {

struct TextRun {
  std::string_view text;  // a slice of the line, its characters in reading order
  std::size_t face = 0;   // index into the caller's faces
  bool rightToLeft = false;
  std::array<char, 5> script{'Z', 'y', 'y', 'y', '\0'};  // ISO 15924, as HarfBuzz takes it
  std::size_t clusters = 0;
};

// Whether face `face` has a glyph for the character.
using Covers = std::function<bool(std::size_t face, char32_t c)>;

// Each character cluster is drawn by the first of faceCount faces that has every glyph it
// needs (else the first that has its base, else face 0, which draws the missing-glyph box).
// A blank, digit or symbol takes face 0 where it has it, else the face of the letters before
// it; it and a mark take the script of the letters before them.
std::vector<TextRun> visualRuns(std::string_view line, std::size_t faceCount, const Covers& covers);

// The characters of the line that none of faceCount faces has (drawn as boxes), each once, in
// the order they are read; the default-ignorables, which draw as nothing, are never lacking.
std::u32string lackingCharacters(std::string_view line, std::size_t faceCount, const Covers& covers);

// Joining scripts connect their letters, so letter spacing must leave their runs whole.
bool joinsLetters(const std::array<char, 5>& script);

}  // namespace md::sdl
