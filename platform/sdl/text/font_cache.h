#pragma once
// The typefaces (platform/sdl/text/font_faces.h), opened from memory: one TTF_Font per font
// file and pixel size, opened afresh once a face is replaced.
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/sdl/sdl_handles.h"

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
  void clear() { fonts_.clear(); }

 private:
  TTF_Font* open(std::string_view name, int pixelSize);
  bool engine_;
  unsigned generation_ = 0;
  std::map<std::pair<std::string, int>, FontPtr> fonts_;
};

}  // namespace md::sdl
