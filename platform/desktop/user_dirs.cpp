#include "platform/desktop/user_dirs.h"

#include <algorithm>
#include <fstream>

namespace md::sdl {
namespace {

// The text between the double quotes of `value`, its backslash escapes undone; false when
// it is not one quoted word.
bool unquoted(const std::string& value, std::string& out) {
  out.clear();
  if (value.size() < 2 || value.front() != '"') return false;
  for (std::size_t i = 1; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\\' && i + 1 < value.size()) {
      out += value[++i];
    } else if (c == '"') {
      return value.find_first_not_of(" \t\r", i + 1) == std::string::npos;
    } else {
      out += c;
    }
  }
  return false;
}

}  // namespace

std::filesystem::path userDirIn(std::istream& text, const std::string& key, const std::filesystem::path& home) {
  std::filesystem::path found;
  for (std::string line; std::getline(text, line);) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#' || line.compare(start, key.size() + 1, key + "=") != 0) continue;
    std::string value;
    if (!unquoted(line.substr(start + key.size() + 1), value)) continue;
    const std::string homeWord = "$HOME";
    std::filesystem::path folder;
    if (value.rfind(homeWord, 0) == 0 && (value.size() == homeWord.size() || value[homeWord.size()] == '/')) {
      if (home.empty()) continue;
      folder = home / value.substr(std::min(value.size(), homeWord.size() + 1));
    } else if (!value.empty() && value[0] == '/') {
      folder = value;
    } else {
      continue;  // relative, or another variable: not a form the desktop writes
    }
    // The home itself means the folder is off; the last line for the key counts, as in a shell.
    found = folder.lexically_normal() / "" == home.lexically_normal() / "" ? std::filesystem::path() : folder;
  }
  return found;
}

std::filesystem::path desktopPicturesFolder(const char* xdgPictures, const char* configHome, const std::string& home) {
  if (xdgPictures && *xdgPictures) return xdgPictures;
  std::filesystem::path config;
  if (configHome && *configHome && configHome[0] == '/') config = configHome;
  else if (!home.empty()) config = std::filesystem::path(home) / ".config";
  else return {};
  std::ifstream file(config / "user-dirs.dirs");
  return file ? userDirIn(file, "XDG_PICTURES_DIR", home) : std::filesystem::path();
}

}  // namespace md::sdl
