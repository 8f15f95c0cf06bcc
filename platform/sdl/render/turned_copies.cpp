#include "platform/sdl/render/turned_copies.h"

#include <algorithm>
#include <cmath>

namespace md::sdl {

TurnedCopies::TurnedCopies(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
              (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

bool TurnedCopies::makeTurned(SDL_Texture* t, float w, float h, const SDL_FPoint& pivot, double degrees, Copy& c) {
  // The texture holds the box of the rect turned about the pivot, with a margin, and the
  // rect stands at a whole pixel inside it, as the renderer would place it on the screen.
  const double rad = degrees * M_PI / 180, cs = std::cos(rad), sn = std::sin(rad);
  double left = 0, right = 0, top = 0, bottom = 0;
  for (double cx : {0.0, static_cast<double>(w)})
    for (double cy : {0.0, static_cast<double>(h)}) {
      const double dx = cx - pivot.x, dy = cy - pivot.y;
      const double x = pivot.x + dx * cs - dy * sn, y = pivot.y + dx * sn + dy * cs;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  constexpr int kMargin = 2;
  const int ox = static_cast<int>(std::ceil(-left)) + kMargin, oy = static_cast<int>(std::ceil(-top)) + kMargin;
  const int tw = ox + static_cast<int>(std::ceil(right)) + kMargin, th = oy + static_cast<int>(std::ceil(bottom)) + kMargin;
  TexturePtr turned(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th));
  if (!turned) return false;
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, turned.get()) != 0) return false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // Copied, not blended: the turned texture holds the picture's own colours and alpha.
  SDL_BlendMode blend;
  SDL_GetTextureBlendMode(t, &blend);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(t, 255);
  const SDL_FRect inner{static_cast<float>(ox), static_cast<float>(oy), w, h};
  SDL_RenderCopyExF(renderer_, t, nullptr, &inner, degrees, &pivot, SDL_FLIP_NONE);
  SDL_SetTextureBlendMode(t, blend);
  SDL_SetRenderTarget(renderer_, before);
  SDL_SetTextureBlendMode(turned.get(), SDL_BLENDMODE_BLEND);
  c.texture = std::move(turned);
  c.at = {-ox, -oy, tw, th};
  ++made_;
  return true;
}

void TurnedCopies::copy(SDL_Texture* t, const SDL_FRect& rect, const SDL_FPoint& pivot, double degrees, Uint8 alpha) {
  auto straight = [&] {
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_RenderCopyExF(renderer_, t, nullptr, &rect, degrees, &pivot, SDL_FLIP_NONE);
  };
  if (!software_) return straight();
  auto [it, fresh] = copies_.try_emplace(Key{t, degrees, rect.w, rect.h, pivot.x, pivot.y});
  Copy& c = it->second;
  // Something still turning is drawn straight: a turned copy pays off only once it holds.
  const bool heldSinceLastFrame = !fresh && c.usedInFrame == frame_ - 1;
  c.usedInFrame = frame_;
  if (!c.texture && (!heldSinceLastFrame || !makeTurned(t, rect.w, rect.h, pivot, degrees, c))) return straight();
  // The renderer cuts the rect's corner to whole pixels toward zero; so does this.
  const SDL_Rect dst{static_cast<int>(rect.x) + c.at.x, static_cast<int>(rect.y) + c.at.y, c.at.w, c.at.h};
  SDL_SetTextureAlphaMod(c.texture.get(), alpha);
  SDL_RenderCopy(renderer_, c.texture.get(), nullptr, &dst);
}

void TurnedCopies::keep(SDL_Texture* t, const SDL_FRect& rect, const SDL_FPoint& pivot, double degrees) {
  if (!software_) return;
  auto it = copies_.find(Key{t, degrees, rect.w, rect.h, pivot.x, pivot.y});
  if (it != copies_.end()) it->second.usedInFrame = frame_;
}

void TurnedCopies::endFrame() {
  std::erase_if(copies_, [this](const auto& kv) { return kv.second.usedInFrame != frame_; });
  ++frame_;
}

}  // namespace md::sdl
