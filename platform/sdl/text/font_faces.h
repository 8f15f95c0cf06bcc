#pragma once
// Where the bytes of each typeface come from: the one embedded in the binary, unless a
// fuller face of the same name was handed in while the app runs (the browser build embeds
// faces cut to the characters its content needs and fetches the whole ones on need).
// Fonts and text made from the old bytes are stale once the generation changes.
#include <optional>
#include <string>
#include <string_view>

namespace md::sdl {

// The face "fonts/<name>.ttf": handed in, else embedded (directly, or as the face that
// "fonts/<name>.alias" names); none when neither exists.
std::optional<std::string_view> faceBytes(std::string_view name);

// Takes `bytes` as the face `name` from now on, for the rest of the run.
void replaceFace(const std::string& name, std::string bytes);

// Counts the faces handed in: whoever keeps fonts or text drawn with them starts afresh
// when it moves.
unsigned faceGeneration();

}  // namespace md::sdl
