#pragma once
// The typefaces (platform/sdl/text/font_faces.h), opened from memory: one TTF_Font per font
// file and pixel size, opened afresh once a face is replaced; and after each, the fallback
// faces found on the system, for what it has no glyph for.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text/fallback_faces.h"

namespace md::sdl {

class FontCache {
 public:
  // Holds the font engine up while any font is open, whoever else starts or stops it.
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font "fonts/<name>.ttf" at that pixel size, falling back to the body face when the
  // name is unknown; null only when even that cannot be opened.
  TTF_Font* get(std::string_view name, int pixelSize);
  void clear() {
    fonts_.clear();
    widths_.clear();
    characters_.clear();
  }
  // How wide get()'s font draws `run` unshaped, as TTF_SizeUTF8 gives it (0 when it cannot):
  // remembered, since laying a text out measures the same lines and letters many times.
  int plainWidth(std::string_view name, int pixelSize, std::string_view run);
  // get()'s font's picture of one character, unshaped, as TTF_RenderUTF8_Blended draws it
  // (null when it cannot): remembered, since spaced text is drawn a character at a time.
  const SDL_Surface* character(std::string_view name, int pixelSize, std::string_view c, SDL_Color colour);

  // The faces that draw text in `name`: face 0 is get()'s, the rest its fallback list.
  std::size_t faceCount(std::string_view name);
  // Face i at that pixel size; null when it cannot be opened (not installed).
  TTF_Font* face(std::string_view name, std::size_t i, int pixelSize);
  // Whether face i has a glyph for the character. Remembered per face, so asking is cheap.
  bool covers(std::string_view name, std::size_t i, char32_t c);
  // Whether face 0 has every printable ASCII character (asked once per name).
  bool coversAscii(std::string_view name);

 private:
  struct Coverage {
    std::vector<std::uint8_t> basic;  // 0 not asked, 1 no, 2 yes, for U+0000 to U+FFFF
    std::unordered_map<char32_t, bool> astral;
  };
  struct Mapped;
  TTF_Font* open(std::string_view name, int pixelSize);
  TTF_Font* openFallback(const std::string& path, int index, int pixelSize);
  Coverage& coverage(std::string_view name, std::size_t i, TTF_Font*& probe);
  // The fallback faces of `name` as the font folders hold them now.
  const std::vector<FoundFace>& found(std::string_view name);
  // Forgets what was found of the fallback faces once one may have arrived.
  void lookAgain();
  bool engine_;
  unsigned generation_ = 0;          // faceGeneration() the fonts were opened at
  unsigned fallbackGeneration_ = 0;  // fallbackGeneration() the fallbacks were looked for at
  std::map<std::pair<std::string, int>, FontPtr> fonts_;
  std::map<std::string, std::shared_ptr<Mapped>> files_;  // fallback files by path
  std::map<std::tuple<std::string, int, int>, FontPtr> fallbacks_;
  std::map<std::string, std::vector<FoundFace>, std::less<>> found_;
  std::map<std::pair<std::string, std::size_t>, Coverage> coverage_;
  std::map<std::string, bool, std::less<>> ascii_;
  std::unordered_map<std::string, int> widths_;  // by name, size and run (see widthKey)
  std::unordered_map<std::string, SurfacePtr> characters_;  // by name, size, colour and character
};

}  // namespace md::sdl
