#include "platform/sdl/text/font_cache.h"

#include <algorithm>

#include "platform/sdl/text/font_faces.h"

namespace md::sdl {

FontCache::FontCache() : engine_(TTF_Init() == 0) {}

FontCache::~FontCache() {
  fonts_.clear();
  if (engine_) TTF_Quit();
}

TTF_Font* FontCache::open(std::string_view name, int pixelSize) {
  if (generation_ != faceGeneration()) {
    fonts_.clear();
    generation_ = faceGeneration();
  }
  auto key = std::make_pair(std::string(name), pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  TTF_Font* font = nullptr;
  if (!engine_) return nullptr;
  if (auto bytes = faceBytes(name)) {
    // The bytes live for the whole run, so the font may read them lazily.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (rw) font = TTF_OpenFontRW(rw, 1, pixelSize);
  }
  // Remember failures too, so a missing face is not looked for on every frame.
  fonts_[key] = FontPtr(font);
  return font;
}

TTF_Font* FontCache::get(std::string_view name, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 2000);
  if (TTF_Font* f = open(name, pixelSize)) return f;
  return name == "body" ? nullptr : open("body", pixelSize);
}

}  // namespace md::sdl
