/*
 * Maps an embedded font name to an ordered list of fallback faces, and finds those faces on disk.
 * The lists are fixed at compile time, while the folders searched are settled at each lookup, from
 * either the chosen list or the environment. A generation counter tells caches when an earlier
 * lookup may be out of date. Separately, characters without a glyph queue up until someone takes
 * them. Folders and characters each have their own mutex.
 */
#include "platform/sdl/text/fallback_faces.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>

namespace md::sdl {
namespace {

struct TableFace {
  std::string_view list;
  FallbackFace face;
};
// The table file is included twice, each time with one of its two macros expanding to nothing, so
// faces and families can stand side by side in it.
constexpr TableFace kTable[] = {
#define FALLBACK_FACE(list, file, index, folder, package) {#list, {file, index, folder}},
#define FALLBACK_FAMILY(embedded, list)
#include "platform/sdl/text/fallback_face_table.inc"
#undef FALLBACK_FACE
#undef FALLBACK_FAMILY
};

struct Family {
  std::string_view embedded;
  std::string_view list;
};
// Order counts: entry 0 also serves names that match no family.
constexpr Family kFamilies[] = {
#define FALLBACK_FACE(list, file, index, folder, package)
#define FALLBACK_FAMILY(embedded, list) {embedded, #list},
#include "platform/sdl/text/fallback_face_table.inc"
#undef FALLBACK_FACE
#undef FALLBACK_FAMILY
};

// Built once, on first use, and unchanged afterwards, so the returned references stay valid and
// need no lock. A list name without a single face makes at() throw.
const std::vector<FallbackFace>& listNamed(std::string_view list) {
  static const std::map<std::string_view, std::vector<FallbackFace>> lists = [] {
    std::map<std::string_view, std::vector<FallbackFace>> out;
    for (const TableFace& t : kTable) out[t.list].push_back(t.face);
    return out;
  }();
  return lists.at(list);
}

std::atomic<unsigned> generation{0};
std::mutex foldersLock;
std::vector<std::string> chosenFolders;
bool foldersChosen = false;

std::mutex lackingLock;
// Keeps the characters already reported even after they are taken; lackingNew holds just those
// still waiting.
std::set<char32_t> lackingTold;
std::u32string lackingNew;

std::vector<std::string> dataFontFolders() {
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
  std::vector<std::string> out;
  // Empty entries are skipped: "/a::/b" gives "/a/fonts" and "/b/fonts". At the last entry end is
  // list.size(), so at moves past it and the loop ends.
  for (std::size_t at = 0; at <= list.size();) {
    std::size_t end = list.find(':', at);
    if (end == std::string::npos) end = list.size();
    if (end > at) out.push_back(list.substr(at, end - at) + "/fonts");
    at = end + 1;
  }
  return out;
}

// Returns a copy, so the slow file checks run without holding the lock.
std::vector<std::string> fontFolders() {
  std::lock_guard lock(foldersLock);
  return foldersChosen ? chosenFolders : dataFontFolders();
}

// Where the face would stand in one font folder: as its package puts it, or right in it.
std::vector<std::filesystem::path> placesIn(const std::string& folder, const FallbackFace& face) {
  return {std::filesystem::path(folder) / face.folder / face.file, std::filesystem::path(folder) / face.file};
}

}  // namespace

const std::vector<FallbackFace>& fallbackFacesFor(std::string_view fontName) {
  for (const Family& f : kFamilies)
    if (f.embedded == fontName) return listNamed(f.list);
  return listNamed(kFamilies[0].list);  // an unknown name draws in the body face
}

void setFallbackFontFolders(std::vector<std::string> folders) {
  std::lock_guard lock(foldersLock);
  chosenFolders = std::move(folders);
  foldersChosen = !chosenFolders.empty();
  // Raised while the lock is still held: whoever sees the new number and then asks for the folders
  // gets the new list.
  ++generation;
}

bool fallbackFoldersChosen() {
  std::lock_guard lock(foldersLock);
  return foldersChosen;
}

void fallbackFacesArrived() { ++generation; }

unsigned fallbackGeneration() { return generation.load(); }

std::string fallbackFacePath(const FallbackFace& face) {
  std::error_code ec;
  for (const std::string& folder : fontFolders())
    for (const std::filesystem::path& p : placesIn(folder, face))
      if (std::filesystem::is_regular_file(p, ec)) return p.string();
  return {};
}

std::vector<FoundFace> findFallbackFace(const FallbackFace& face) {
  std::error_code ec;
  for (const std::string& folder : fontFolders()) {
    for (const std::filesystem::path& p : placesIn(folder, face)) {
      // The error_code overloads make an unreadable or absent path count as not found instead of
      // throwing.
      if (std::filesystem::is_regular_file(p, ec)) return {{p.string(), face.index}};
      if (!std::filesystem::is_directory(p, ec)) continue;
      std::vector<FoundFace> pieces;
      for (const auto& entry : std::filesystem::directory_iterator(p, ec))
        if (entry.is_regular_file(ec)) pieces.push_back({entry.path().string(), 0});
      // The pieces hold blocks of their own, so any order draws the same; a fixed one keeps
      // the face numbers the same from run to run.
      std::sort(pieces.begin(), pieces.end(), [](const FoundFace& a, const FoundFace& b) { return a.path < b.path; });
      // An empty folder does not end the search; the next place may still hold the face.
      if (!pieces.empty()) return pieces;
    }
  }
  return {};
}

void noteLackingCharacter(char32_t c) {
  std::lock_guard lock(lackingLock);
  // insert reports true just the first time, so a character drawn every frame is queued once.
  if (lackingTold.insert(c).second) lackingNew.push_back(c);
}

std::u32string takeLackingCharacters() {
  std::lock_guard lock(lackingLock);
  return std::exchange(lackingNew, {});
}

}  // namespace md::sdl
