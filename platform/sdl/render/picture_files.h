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

enum class Created { Done, Taken, Failed };

// Creates `file` with exactly `bytes`, never replacing one: Taken when the name is in use
// (another writer may have taken it a moment before). The bytes are written beside it and
// put at the name only once complete and on the disk, so that a writer killed part way
// leaves no file under the name. `error` says why it was not Done.
Created writeNewFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

enum class Replaced { Done, Refused, Failed };

// Puts `bytes` at `file` whole: they go into a new file beside it, which is renamed over
// `file` only once it is complete and on the disk; a replaced file keeps its mode.
// Something at `file` that is not a regular file (a folder, a device, a link), or a file the
// user may not write, is Refused and left alone; a write that fails is Failed and leaves
// `file` as it was. `error` says why. The files in the making that killed writers left
// beside it (hidden, ".matchdial-*.part", a minute old) are removed by the next write.
Replaced replaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace md::sdl
