#pragma once
// Turned copies of pictures for the software renderer, which turns a picture pixel by pixel
// at every copy: a picture that stays at one angle is turned once, into a texture of its own,
// and then only copied. A picture still turning is drawn straight, as before.
#include <map>
#include <tuple>

#include <SDL.h>

#include "platform/sdl/sdl_handles.h"

namespace md::sdl {

class TurnedCopies {
 public:
  explicit TurnedCopies(SDL_Renderer* renderer);

  // Draws `t` into `rect` turned by `degrees` about `pivot` (within rect), as
  // SDL_RenderCopyExF does, with the alpha given.
  void copy(SDL_Texture* t, const SDL_FRect& rect, const SDL_FPoint& pivot, double degrees, Uint8 alpha);
  // Counts as drawn in this frame a copy that the frame leaves as it was on the screen.
  void keep(SDL_Texture* t, const SDL_FRect& rect, const SDL_FPoint& pivot, double degrees);
  // After each frame: the copies not drawn in it are let go.
  void endFrame();
  void clear() { copies_.clear(); }
  // How many turned copies were made so far.
  long made() const { return made_; }

 private:
  // The picture, its angle, its size and its pivot: the renderer drops the rect's fractions
  // before it turns, so where the rect stands only moves the turned picture.
  using Key = std::tuple<SDL_Texture*, double, float, float, float, float>;
  struct Copy {
    TexturePtr texture;  // null until the angle has held for a second frame
    SDL_Rect at{};       // where the turned texture goes, relative to the rect's whole-pixel corner
    long usedInFrame = 0;
  };

  bool makeTurned(SDL_Texture* t, float w, float h, const SDL_FPoint& pivot, double degrees, Copy& c);

  SDL_Renderer* renderer_;
  bool software_ = false;
  std::map<Key, Copy> copies_;
  long frame_ = 1;
  long made_ = 0;
};

}  // namespace md::sdl
