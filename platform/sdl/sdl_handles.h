#pragma once
// Owning pointers for SDL objects, so every early return frees what was made.
#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

namespace md::sdl {

struct Deleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, Deleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, Deleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, Deleter>;
using WindowPtr = std::unique_ptr<SDL_Window, Deleter>;
using FontPtr = std::unique_ptr<TTF_Font, Deleter>;

}  // namespace md::sdl
