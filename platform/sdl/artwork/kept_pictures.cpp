/*
 * Keeps one store for the whole process, behind one mutex, of pictures made before they are asked
 * for and pictures to be passed on. A lookup tries those handed in first and otherwise unpacks a
 * match from the bundle; either is returned only at the exact size asked for. While remembering is
 * on, surfaces are gathered by reference and not packed until takeMadePictures() turns them into a
 * bundle of the form handInKeptPictures() takes.
 */
#include "platform/sdl/artwork/kept_pictures.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/sdl/artwork/pixel_pack.h"
#include "platform/sdl/artwork/prerastered.h"

namespace md::sdl {
namespace {

// Pictures are made on the raster-ahead threads too.
struct Kept {
  std::mutex lock;
  std::string bundle;
  int used = 0;
  int handedUsed = 0;
  bool remembering = false;
  std::vector<std::pair<std::string, RasterPicture>> handed;  // handInPicture, until taken
  std::vector<std::pair<std::string, SurfacePtr>> made;
};

Kept& kept() {
  static Kept k;
  return k;
}

}  // namespace

void handInKeptPictures(std::string bundle) {
  Kept& k = kept();
  std::lock_guard guard(k.lock);
  k.bundle = std::move(bundle);
}

void handInPicture(std::string name, RasterPicture picture) {
  Kept& k = kept();
  std::lock_guard guard(k.lock);
  // A picture without a surface only removes the one already held under its name.
  std::erase_if(k.handed, [&](const auto& h) { return h.first == name; });
  if (picture.surface) k.handed.emplace_back(std::move(name), std::move(picture));
}

RasterPicture keptPicture(std::string_view name, int pixelWidth, int pixelHeight) {
  Kept& k = kept();
  std::lock_guard guard(k.lock);
  RasterPicture p;
  bool madeForThisRun = false;
  if (auto it = std::find_if(k.handed.begin(), k.handed.end(), [&](const auto& h) { return h.first == name; });
      it != k.handed.end()) {
    p = std::move(it->second);
    // Given up before the size is checked: asked for at the wrong size, the picture is gone for
    // later calls too, and this call does not try the bundle instead.
    k.handed.erase(it);
    madeForThisRun = true;
  } else if (const std::string_view packed = findInBundle(k.bundle, name); !packed.empty()) {
    // The packed view points into k.bundle, so the lock must be held until the pixels are out.
    p = unpackPixels(packed);
  }
  SDL_Surface* s = p.surface.get();
  if (!s || s->w != pixelWidth || s->h != pixelHeight) return {};
  if (!madeForThisRun) {
    ++k.used;
    return p;
  }
  ++k.handedUsed;
  if (k.remembering) {
    // Made for this start, not kept from the last: the next start takes it from this one's.
    ++s->refcount;
    k.made.emplace_back(std::string(name), SurfacePtr(s));
  }
  return p;
}

int keptPicturesUsed() {
  Kept& k = kept();
  std::lock_guard guard(k.lock);
  return k.used;
}

int handedPicturesUsed() {
  Kept& k = kept();
  std::lock_guard guard(k.lock);
  return k.handedUsed;
}

void rememberMadePictures(bool on) {
  Kept& k = kept();
  std::lock_guard guard(k.lock);
  k.remembering = on;
}

void madePicture(std::string_view name, int pixelWidth, int pixelHeight, SDL_Surface& surface) {
  Kept& k = kept();
  std::lock_guard guard(k.lock);
  if (!k.remembering || surface.w != pixelWidth || surface.h != pixelHeight) return;
  ++surface.refcount;  // shared with its maker, packed only when asked for
  k.made.emplace_back(std::string(name), SurfacePtr(&surface));
}

std::string takeMadePictures() {
  std::vector<std::pair<std::string, SurfacePtr>> made;
  {
    Kept& k = kept();
    std::lock_guard guard(k.lock);
    // Swapped out under the lock so that packing, which visits each pixel, does not hold up other
    // threads.
    made.swap(k.made);
  }
  std::string bundle;
  for (const auto& [name, surface] : made)
    if (std::string packed = packPixels(*surface); !packed.empty()) appendToBundle(bundle, name, packed);
  return bundle;
}

}  // namespace md::sdl
