#pragma once
// What the window shows over the stage and asks before the app about every touch and key
// (the desktop's ads and share sheet), given as a list, top first. The window and the
// renderer know them only through this.
#include <cstdint>
#include <span>
#include <string>

#include <SDL.h>

#include "platform/sdl/window/letterbox.h"

namespace md::sdl {

class SignatureHash;

struct StageRect {
  double left, top, width, height;
  bool contains(double x, double y) const { return x >= left && x <= left + width && y >= top && y <= top + height; }
};

// Where an overlay puts what it shows into the stage's frame, in stage coordinates.
class OverlayCanvas {
 public:
  virtual void fill(const StageRect& r, std::uint32_t rgb, Uint8 alpha) = 0;
  virtual void label(const std::string& text, const StageRect& r, double size, std::uint32_t rgb, const char* font) = 0;

 protected:
  ~OverlayCanvas() = default;
};

class Overlay {
 public:
  virtual ~Overlay() = default;

  // Once a loop, before the app's ticks.
  virtual void poll() {}
  // A touch at stage coordinates: true when this takes it; the rest of that touch then
  // comes here too.
  virtual bool touchBegin(double x, double y) = 0;
  virtual void touchEnd(double x, double y) = 0;
  // Back (Escape on a desktop): true when this took it.
  virtual bool back() = 0;

  // Drawn into the stage's frame after the stage. addSignature adds everything paint
  // shows, so an overlay that stays as it is costs no frame.
  virtual void addSignature(SignatureHash&) const {}
  virtual void paint(OverlayCanvas&) const {}

  // A sheet over a still app: while it holds the app, no key or text reaches the app, and
  // the window draws the stage whole with drawOver on top, again only when version changes.
  virtual bool holdsApp() const { return false; }
  virtual std::uint64_t version() const { return 0; }
  virtual void drawOver(SDL_Renderer*, const Letterbox&) {}
};

using Overlays = std::span<Overlay* const>;

}  // namespace md::sdl
