#pragma once
#include <filesystem>
#include <istream>
#include <string>

namespace md::sdl {

// The folder a desktop names for `key` ("XDG_PICTURES_DIR") in the text of its
// user-dirs.dirs: a line KEY="$HOME/Folder" or KEY="/absolute/folder", read as data and
// never run as the shell text it resembles (backslash escapes, "$HOME" only at the start).
// Empty when the key is missing, unreadable or names the home itself (the folder is off).
std::filesystem::path userDirIn(std::istream& text, const std::string& key, const std::filesystem::path& home);

// The Pictures folder of this desktop: XDG_PICTURES_DIR when the environment sets it, else
// the one user-dirs.dirs names under XDG_CONFIG_HOME (or ~/.config); empty when neither does.
std::filesystem::path desktopPicturesFolder(const char* xdgPictures, const char* configHome, const std::string& home);

}  // namespace md::sdl
