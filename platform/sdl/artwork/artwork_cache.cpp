/*
 * Serves textures by file, palette and pixel size. keyFor first settles these three, so that
 * requests for the same pixels meet in one entry of textures_. A missing picture is taken from the
 * raster queue if it is there, else rasterised on the spot. Pictures finished ahead come in
 * through adoptFinished, which spreads the sending of their rows over several calls; until the
 * last row is sent they sit in upload_, outside textures_. The SDL calls here use the one
 * renderer, so they belong on its thread.
 */
#include "platform/sdl/artwork/artwork_cache.h"

#include <algorithm>
#include <string>

#include "content/resources.h"
#include "platform/sdl/artwork/bleed_art.h"
#include "platform/sdl/artwork/palette.h"
#include "platform/sdl/artwork/artwork_picture.h"

namespace md::sdl {

std::string ArtworkCache::fileFor(std::string_view artwork, std::string_view look) {
  if (artwork.empty()) return {};
  std::string base = "assets/";
  base.append(artwork);
  if (!look.empty()) {
    std::string withLook = base;
    withLook.append("@").append(look).append(".svg");
    if (embeddedResource(withLook)) return withLook;
  }
  std::string plain = base;
  plain.append(".svg");
  return embeddedResource(plain) ? plain : std::string();
}

// A file that is missing or gives no size is remembered as 0 x 0, so it is looked into once and
// then keeps answering false.
bool ArtworkCache::naturalSize(const std::string& file, int& width, int& height) {
  auto it = natural_.find(file);
  if (it == natural_.end()) {
    std::pair<int, int> size{0, 0};
    if (auto bytes = embeddedResource(file)) svgNaturalSize(*bytes, size.first, size.second);
    it = natural_.emplace(file, size).first;
  }
  width = it->second.first;
  height = it->second.second;
  return width > 0 && height > 0;
}

// The address of the bytes stands for the file, which holds as long as embedded bytes stay where
// they are. A template asked for in an unknown skin falls back to the "red" palette.
const Palette* ArtworkCache::paletteOf(std::string_view bytes, std::string_view skin) {
  auto [it, fresh] = templates_.try_emplace(bytes.data(), false);
  if (fresh) it->second = isTemplate(bytes);
  if (!it->second) return nullptr;
  const Palette* palette = findPalette(skin);
  return palette ? palette : findPalette("red");
}

// Changes pw and ph in place to the size really used, and builds the key after that, so asking for
// 0 x 0 and asking for the natural size share an entry. Plain artwork gets an empty palette name,
// so a change of skin does not rasterise it again.
bool ArtworkCache::keyFor(const std::string& file, std::string_view skin, int& pw, int& ph, Key& key,
                          std::string_view& bytes, const Palette*& palette, int& nw, int& nh) {
  std::optional<std::string_view> found;
  if (const std::optional<BleedBand> band = bandOf(file)) {
    // A band is a picture of its own size, cut from its bleed file.
    found = embeddedResource(band->file);
    nw = pw = band->area.w;
    nh = ph = band->area.h;
  } else {
    found = embeddedResource(file);
    if (found && !naturalSize(file, nw, nh)) return false;
  }
  if (!found) return false;
  // One missing side resets both: 0 x 50 of a 200 x 100 file becomes 200 x 100.
  if (pw <= 0 || ph <= 0) {
    pw = nw;
    ph = nh;
  }
  bytes = *found;
  palette = paletteOf(bytes, skin);
  key = Key(file, palette ? std::string(palette->name) : std::string(), pw, ph);
  return true;
}

// On failure the result holds no texture. lookUp stores it all the same, so a picture that cannot
// be made is not tried again each frame until clear().
ArtworkCache::Made ArtworkCache::adopt(RasterPicture picture) {
  Made made;
  if (picture.surface) made.texture.reset(SDL_CreateTextureFromSurface(renderer_, picture.surface.get()));
  if (made.texture) {
    SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
    made.opaque = picture.opaque;
  }
  return made;
}

Artwork ArtworkCache::get(const std::string& file, std::string_view skin, int pixelWidth, int pixelHeight) {
  return lookUp(file, skin, pixelWidth, pixelHeight, true);
}

Artwork ArtworkCache::ready(const std::string& file, std::string_view skin, int pixelWidth, int pixelHeight) {
  return lookUp(file, skin, pixelWidth, pixelHeight, false);
}

Artwork ArtworkCache::lookUp(const std::string& file, std::string_view skin, int pixelWidth, int pixelHeight, bool make) {
  Artwork art;
  Key key;
  std::string_view bytes;
  const Palette* palette = nullptr;
  if (!keyFor(file, skin, pixelWidth, pixelHeight, key, bytes, palette, art.naturalWidth, art.naturalHeight)) return art;
  // A picture on its way to the GPU is needed now: the rest of it goes at once.
  if (make && upload_ && upload_->key == key) sendRows(upload_->picture.surface->h);
  // This search must follow the sendRows above, which moves a finished upload into textures_,
  // where it is then found instead of being made twice.
  auto it = textures_.find(key);
  if (it == textures_.end()) {
    if (!make) return art;
    std::optional<RasterPicture> ready = ahead_ ? ahead_->take(key) : std::nullopt;
    if (!ready) {
      ++rasterisations_;
      ready = makeArtworkPicture(file, bytes, palette, art.naturalWidth, art.naturalHeight, pixelWidth, pixelHeight);
    }
    it = textures_.emplace(std::move(key), adopt(std::move(*ready))).first;
  }
  art.texture = it->second.texture.get();
  art.opaque = it->second.opaque;
  return art;
}

void ArtworkCache::wantAhead(const std::string& file, std::string_view skin, int pixelWidth, int pixelHeight) {
  Key key;
  std::string_view bytes;
  const Palette* palette = nullptr;
  int nw, nh;
  if (!ahead_ || !keyFor(file, skin, pixelWidth, pixelHeight, key, bytes, palette, nw, nh) || textures_.count(key))
    return;
  ahead_->want({std::move(key), bytes, palette, nw, nh});
}

bool ArtworkCache::comingFromElsewhere(const std::string& file, std::string_view skin, int pixelWidth,
                                       int pixelHeight) {
  Key key;
  std::string_view bytes;
  const Palette* palette = nullptr;
  int nw, nh;
  if (!ahead_ || !keyFor(file, skin, pixelWidth, pixelHeight, key, bytes, palette, nw, nh) || textures_.count(key) ||
      (upload_ && upload_->key == key))
    return false;
  return ahead_->comingFromElsewhere(key);
}

// Takes the picture by reference and moves from it only once the texture exists, so after false
// the caller can still adopt it whole.
bool ArtworkCache::startUpload(Key key, RasterPicture& picture) {
  SDL_Surface* s = picture.surface.get();
  SDL_RendererInfo info;
  // The texture SDL_CreateTextureFromSurface would make when it sends the pixels as they are.
  if (!s || SDL_HasColorKey(s) || SDL_GetRendererInfo(renderer_, &info) != 0 ||
      std::find(info.texture_formats, info.texture_formats + info.num_texture_formats, s->format->format) ==
          info.texture_formats + info.num_texture_formats)
    return false;
  TexturePtr texture(SDL_CreateTexture(renderer_, s->format->format, SDL_TEXTUREACCESS_STATIC, s->w, s->h));
  if (!texture) return false;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  Made made{std::move(texture), picture.opaque};
  upload_.emplace(Upload{std::move(key), std::move(picture), std::move(made), 0});
  return true;
}

// The last band is cut to what is left: 300 rows at 128 a call go as 128, 128 and 44.
void ArtworkCache::sendRows(int rows) {
  SDL_Surface* s = upload_->picture.surface.get();
  const SDL_Rect band{0, upload_->rowsSent, s->w, std::min(rows, s->h - upload_->rowsSent)};
  const auto* pixels = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(band.y) * s->pitch;
  SDL_UpdateTexture(upload_->made.texture.get(), &band, pixels, s->pitch);
  upload_->rowsSent += band.h;
  if (upload_->rowsSent < s->h) return;
  // An entry already there under this key stays, since its texture may have been handed out; the
  // uploaded one is then dropped by the reset.
  textures_.try_emplace(std::move(upload_->key), std::move(upload_->made));
  upload_.reset();
}

// Does one step a call. Starting an upload sends no rows yet, so a picture of 300 rows takes four
// calls: one to start and three bands.
bool ArtworkCache::adoptFinished() {
  constexpr int kBandRows = 128;
  if (upload_) {
    sendRows(kBandRows);
    return true;
  }
  if (!ahead_) return false;
  auto finished = ahead_->takeFinished();
  if (!finished) return false;
  if (startUpload(finished->first, finished->second)) return true;
  textures_.try_emplace(std::move(finished->first), adopt(std::move(finished->second)));
  return true;
}

// The half-sent texture goes with the others. Natural sizes and template flags stay, as they
// depend on the embedded files and not on the renderer.
void ArtworkCache::clear() {
  upload_.reset();
  textures_.clear();
  if (ahead_) ahead_->clear();
}

}  // namespace md::sdl
