#include "platform/sdl/text/fallback_faces.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace md::sdl {
namespace {

// Latin, Greek and Cyrillic past the embedded faces' own, then Hebrew, Arabic, Devanagari,
// Chinese, Japanese and Korean (the CJK collection's Simplified Chinese face, index 2, which
// has the kana and Hangul too), and monochrome emoji and symbols last.
const std::vector<FallbackFace> kSansRegular = {
    {"NotoSans-Regular.ttf", 0, "truetype/noto"},           {"NotoSansHebrew-Regular.ttf", 0, "truetype/noto"},
    {"NotoSansArabic-Regular.ttf", 0, "truetype/noto"},     {"NotoSansDevanagari-Regular.ttf", 0, "truetype/noto"},
    {"NotoSansCJK-Regular.ttc", 2, "opentype/noto"},        {"Symbola_hint.ttf", 0, "truetype/ancient-scripts"},
};
const std::vector<FallbackFace> kSansBold = {
    {"NotoSans-Bold.ttf", 0, "truetype/noto"},              {"NotoSansHebrew-Bold.ttf", 0, "truetype/noto"},
    {"NotoSansArabic-Bold.ttf", 0, "truetype/noto"},        {"NotoSansDevanagari-Bold.ttf", 0, "truetype/noto"},
    {"NotoSansCJK-Bold.ttc", 2, "opentype/noto"},           {"Symbola_hint.ttf", 0, "truetype/ancient-scripts"},
};
const std::vector<FallbackFace> kSerifBold = {
    {"NotoSerif-Bold.ttf", 0, "truetype/noto"},             {"NotoSerifHebrew-Bold.ttf", 0, "truetype/noto"},
    {"NotoNaskhArabic-Bold.ttf", 0, "truetype/noto"},       {"NotoSerifDevanagari-Bold.ttf", 0, "truetype/noto"},
    {"NotoSerifCJK-Bold.ttc", 2, "opentype/noto"},          {"Symbola_hint.ttf", 0, "truetype/ancient-scripts"},
};

struct Family {
  std::string_view embedded;
  const std::vector<FallbackFace>* faces;
};
// The embedded faces (cmake/fonts.cmake) and the lists that follow them.
const Family kFamilies[] = {
    {"body", &kSansRegular},        {"body-bold", &kSansBold},   {"condensed-bold", &kSansBold},
    {"display", &kSerifBold},       {"card", &kSerifBold},
};

std::atomic<unsigned> generation{0};
std::mutex foldersLock;
std::vector<std::string> chosenFolders;
bool foldersChosen = false;

std::vector<std::string> dataFontFolders() {
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
  std::vector<std::string> out;
  for (std::size_t at = 0; at <= list.size();) {
    std::size_t end = list.find(':', at);
    if (end == std::string::npos) end = list.size();
    if (end > at) out.push_back(list.substr(at, end - at) + "/fonts");
    at = end + 1;
  }
  return out;
}

}  // namespace

const std::vector<FallbackFace>& fallbackFacesFor(std::string_view fontName) {
  for (const Family& f : kFamilies)
    if (f.embedded == fontName) return *f.faces;
  return kSansRegular;  // an unknown name draws in the body face
}

void setFallbackFontFolders(std::vector<std::string> folders) {
  std::lock_guard lock(foldersLock);
  chosenFolders = std::move(folders);
  foldersChosen = !chosenFolders.empty();
  ++generation;
}

void fallbackFacesArrived() { ++generation; }

unsigned fallbackGeneration() { return generation.load(); }

std::string fallbackFacePath(const FallbackFace& face) {
  std::vector<std::string> folders;
  {
    std::lock_guard lock(foldersLock);
    folders = foldersChosen ? chosenFolders : dataFontFolders();
  }
  std::error_code ec;
  for (const std::string& folder : folders) {
    for (const std::filesystem::path& p :
         {std::filesystem::path(folder) / face.folder / face.file, std::filesystem::path(folder) / face.file})
      if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

}  // namespace md::sdl
