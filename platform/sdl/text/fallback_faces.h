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
// serif faces, bold for the bold ones (platform/sdl/text/fallback_face_table.inc).
const std::vector<FallbackFace>& fallbackFacesFor(std::string_view fontName);

// The file of a face: the first of the font folders (each data folder's "fonts", as
// XDG_DATA_DIRS lists them, or the folders set below) that holds it; empty when none does.
std::string fallbackFacePath(const FallbackFace& face);

// A face as it was found: the file to open and the face in it.
struct FoundFace {
  std::string path;
  int index = 0;
};
// What of a face the font folders hold: its file, or, where a folder named as its file stands
// instead, each file in that folder (the browser fetches a large face in pieces, each a face
// of its own for a block of characters, and only the pieces a name needs). None: not there.
std::vector<FoundFace> findFallbackFace(const FallbackFace& face);
// Whether the faces are looked for in folders set below rather than the system's, where a
// face that is not there is simply not fetched yet.
bool fallbackFoldersChosen();

// Where fallback faces are looked for instead (the browser keeps the faces it fetched in one);
// none: the data folders' again.
void setFallbackFontFolders(std::vector<std::string> folders);

// A face may have arrived in the font folders since they were last looked in (the browser
// fetches its faces after the first frame): every font cache looks again, and text drawn
// before is drawn again.
void fallbackFacesArrived();
// Counts those arrivals and the changes of folders.
unsigned fallbackGeneration();

// Characters text was drawn with that no face has: each is told once, to whoever takes them
// (the browser fetches the faces that have them).
void noteLackingCharacter(char32_t c);
std::u32string takeLackingCharacters();

}  // namespace md::sdl
