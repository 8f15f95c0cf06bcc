#pragma once
// The faces that draw what the embedded ones have no glyph for: other scripts and emoji, from
// Debian's font packages, found where those packages put them. Nothing of them is embedded.
#include <string>
#include <string_view>
#include <vector>

namespace md::sdl {

struct FallbackFace {
  const char* file;    // e.g. "NotoSansArabic-Bold.ttf"
  int index;           // the face within a collection (.ttc)
  const char* folder;  // under a fonts folder, as the package installs it
};

// In the order they are tried after the embedded face `fontName` itself: a serif list for the
// serif faces, bold for the bold ones.
const std::vector<FallbackFace>& fallbackFacesFor(std::string_view fontName);

// The file of a face: the first of the font folders (each data folder's "fonts", as
// XDG_DATA_DIRS lists them, or the folders set below) that holds it; empty when none does.
std::string fallbackFacePath(const FallbackFace& face);

// Where fallback faces are looked for instead (the browser keeps the faces it fetched in one);
// none: the data folders' again.
void setFallbackFontFolders(std::vector<std::string> folders);

// A face may have arrived in the font folders since they were last looked in (the browser
// fetches its faces after the first frame): every font cache looks again, and text drawn
// before is drawn again.
void fallbackFacesArrived();
// Counts those arrivals and the changes of folders.
unsigned fallbackGeneration();

}  // namespace md::sdl
