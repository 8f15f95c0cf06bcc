#include "platform/sdl/text/font_cache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <tuple>

#include "platform/sdl/text/fallback_faces.h"
#include "platform/sdl/text/font_faces.h"

namespace md::sdl {
namespace {

// Enough for every text of a few screens at a few sizes; past it the widths start over.
constexpr std::size_t kMostWidths = 1 << 15;
// The same for pictures of characters, which are larger.
constexpr std::size_t kMostCharacters = 1 << 10;

std::string widthKey(std::string_view name, int pixelSize, std::string_view run) {
  std::string key(name);
  key.append(1, '\0').append(std::to_string(pixelSize)).append(1, '\0').append(run);
  return key;
}

}  // namespace

// A face file mapped read-only: every size of it shares the bytes, and only the pages of the
// glyphs drawn are ever read in (a CJK collection is 20 MB).
struct FontCache::Mapped {
  void* data = MAP_FAILED;
  std::size_t size = 0;
  explicit Mapped(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
      size = static_cast<std::size_t>(st.st_size);
      data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    ::close(fd);
  }
  ~Mapped() {
    if (data != MAP_FAILED) munmap(data, size);
  }
  Mapped(const Mapped&) = delete;
  Mapped& operator=(const Mapped&) = delete;
  bool ok() const { return data != MAP_FAILED && size <= static_cast<std::size_t>(INT32_MAX); }
};

FontCache::FontCache() : engine_(TTF_Init() == 0), fallbackGeneration_(fallbackGeneration()) {}

void FontCache::lookAgain() {
  if (fallbackGeneration_ == fallbackGeneration()) return;
  fallbackGeneration_ = fallbackGeneration();
  found_.clear();
  fallbacks_.clear();
  files_.clear();
  std::erase_if(coverage_, [](const auto& entry) { return entry.first.second != 0; });
}

FontCache::~FontCache() {
  fonts_.clear();
  fallbacks_.clear();
  if (engine_) TTF_Quit();
}

TTF_Font* FontCache::open(std::string_view name, int pixelSize) {
  if (generation_ != faceGeneration()) {
    clear();
    // A replaced face may have glyphs its cut lacked.
    std::erase_if(coverage_, [](const auto& entry) { return entry.first.second == 0; });
    ascii_.clear();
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

int FontCache::plainWidth(std::string_view name, int pixelSize, std::string_view run) {
  pixelSize = std::clamp(pixelSize, 1, 2000);
  // First, so that a replaced face has dropped the widths measured with the old one.
  TTF_Font* font = get(name, pixelSize);
  std::string key = widthKey(name, pixelSize, run);
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font, key.c_str() + key.size() - run.size(), &w, &h) != 0) w = 0;
  if (widths_.size() >= kMostWidths) widths_.clear();
  widths_.emplace(std::move(key), w);
  return w;
}

const SDL_Surface* FontCache::character(std::string_view name, int pixelSize, std::string_view c, SDL_Color colour) {
  pixelSize = std::clamp(pixelSize, 1, 2000);
  TTF_Font* font = get(name, pixelSize);
  const char rgba[] = {static_cast<char>(colour.r), static_cast<char>(colour.g), static_cast<char>(colour.b),
                       static_cast<char>(colour.a)};
  std::string key = widthKey(name, pixelSize, c);
  key.append(rgba, sizeof rgba);
  if (auto it = characters_.find(key); it != characters_.end()) return it->second.get();
  SurfacePtr picture(font ? TTF_RenderUTF8_Blended(font, std::string(c).c_str(), colour) : nullptr);
  if (characters_.size() >= kMostCharacters) characters_.clear();
  return characters_.emplace(std::move(key), std::move(picture)).first->second.get();
}

const std::vector<FoundFace>& FontCache::found(std::string_view name) {
  lookAgain();
  if (auto it = found_.find(name); it != found_.end()) return it->second;
  std::vector<FoundFace> faces;
  for (const FallbackFace& f : fallbackFacesFor(name)) {
    std::vector<FoundFace> some = findFallbackFace(f);
    // Where the faces are fetched as needed, one not fetched yet is no fault.
    if (some.empty() && !fallbackFoldersChosen())
      SDL_Log("matchdial: fallback face %s is not installed; its characters show as boxes", f.file);
    faces.insert(faces.end(), some.begin(), some.end());
  }
  return found_.emplace(std::string(name), std::move(faces)).first->second;
}

std::size_t FontCache::faceCount(std::string_view name) { return 1 + found(name).size(); }

TTF_Font* FontCache::openFallback(const std::string& path, int index, int pixelSize) {
  auto key = std::make_tuple(path, index, pixelSize);
  if (auto it = fallbacks_.find(key); it != fallbacks_.end()) return it->second.get();
  TTF_Font* font = nullptr;
  auto& file = files_[path];
  if (!file) file = std::make_shared<Mapped>(path);
  if (engine_ && file->ok()) {
    SDL_RWops* rw = SDL_RWFromConstMem(file->data, static_cast<int>(file->size));
    if (rw) font = TTF_OpenFontIndexRW(rw, 1, pixelSize, index);
  }
  fallbacks_[key] = FontPtr(font);
  return font;
}

TTF_Font* FontCache::face(std::string_view name, std::size_t i, int pixelSize) {
  if (i == 0) return get(name, pixelSize);
  const std::vector<FoundFace>& faces = found(name);
  if (i > faces.size()) return nullptr;
  return openFallback(faces[i - 1].path, faces[i - 1].index, std::clamp(pixelSize, 1, 2000));
}

FontCache::Coverage& FontCache::coverage(std::string_view name, std::size_t i, TTF_Font*& probe) {
  // Coverage belongs to the face, not the size: one probe size serves all.
  constexpr int kProbePixels = 16;
  probe = face(name, i, kProbePixels);
  return coverage_[std::make_pair(std::string(name), i)];
}

bool FontCache::covers(std::string_view name, std::size_t i, char32_t c) {
  lookAgain();
  TTF_Font* probe = nullptr;
  Coverage& cov = coverage(name, i, probe);
  if (!probe) return false;
  if (c <= 0xFFFF) {
    if (cov.basic.empty()) cov.basic.assign(0x10000, 0);
    std::uint8_t& known = cov.basic[c];
    if (known == 0) known = TTF_GlyphIsProvided32(probe, c) ? 2 : 1;
    return known == 2;
  }
  auto [it, fresh] = cov.astral.try_emplace(c, false);
  if (fresh) it->second = TTF_GlyphIsProvided32(probe, c) != 0;
  return it->second;
}

bool FontCache::coversAscii(std::string_view name) {
  if (auto it = ascii_.find(name); it != ascii_.end()) return it->second;
  bool all = true;
  for (char32_t c = 0x20; c < 0x7F && all; ++c) all = covers(name, 0, c);
  ascii_.emplace(std::string(name), all);
  return all;
}

}  // namespace md::sdl
