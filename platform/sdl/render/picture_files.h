#pragma once
// Pictures as PNG files, written whole or not at all: every write, the flush to the disk
// and the close are checked, so a full disk is a failure and never an empty file.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include <SDL.h>

#include "stage/picture.h"

namespace md::sdl {

// The picture as PNG file bytes.
bool encodePng(const Picture& picture, std::string& png, std::string& error);
bool encodePng(SDL_Surface* surface, std::string& png, std::string& error);

// Writes `bytes` into the open file `f` (named `name` in messages), puts them on the disk
// and closes it; a write, flush, sync or close that fails is reported in `error`.
bool writeAndClose(std::FILE* f, std::string_view bytes, const std::string& name, std::string& error);

// Creates `file` (never replacing one) with exactly `bytes`; a file that cannot be made or
// written is reported in `error` and removed.
bool writeNewFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

enum class Replaced { Done, Refused, Failed };

// Puts `bytes` at `file` whole: they go into a new file beside it, which is renamed over
// `file` only once it is complete and on the disk. Something at `file` that is not a regular
// file (a folder, a device, a link) is Refused and left alone; a write that fails is Failed
// and leaves `file` as it was. `error` says why.
Replaced replaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace md::sdl
