#pragma once
// The app's window: a portrait, resizable, high-DPI window with the stage letterboxed in
// it, and the loop that runs the app at the fixed tick, sleeps while nothing is due, and
// draws only when something changed.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/language.h"
#include "platform/sdl/window/frame_presenter.h"
#include "platform/sdl/window/input_router.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/render/stage_renderer.h"
#include "platform/sdl/window/overlay.h"
#include "platform/sdl/window/tick_clock.h"

namespace md {
class App;
}

namespace md::sdl {

// SDL, its video and events, the font engine and the image loader, for one scope.
class SdlSession {
 public:
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  std::string error_;
  bool sdl_ = false, ttf_ = false;
};

class AppWindow {
 public:
  // Opens the window (within an SdlSession); null with `error` set when it cannot.
  static std::unique_ptr<AppWindow> open(std::string& error);

  // Runs the app until it quits or the window is closed; with untilFirstFrame, only until
  // the first frame is presented (start-up is measured so).
  // `afterFirstFrame` runs once the first frame is up: what may wait that long (opening the
  // audio device) does not hold back the first picture. `overlays` (the ads, a share
  // sheet), top first, show over the app and hear the input before it; they outlive the run.
  void run(App& app, Overlays overlays, bool untilFirstFrame = false, const std::function<void()>& afterFirstFrame = {});

  // The same loop for a platform that calls it once a frame (the browser): start() once,
  // then handle() every event and advance() once per frame until it returns false.
  void start(App& app, Overlays overlays);
  void handle(const SDL_Event& event);
  bool advance();
  // Milliseconds until the next tick is due.
  std::uint32_t msUntilNextTick() const;
  // Spends part of the time until the next tick on pictures needed later; true while any
  // such work remains.
  bool workAhead();
  // Sleeps until the next tick is due unless an event comes first, and handles the events
  // that came.
  void waitForNextTick();
  // The router of the running loop (null before start()).
  InputRouter* router() { return router_.get(); }
  // A tick that is due runs only while `mayTick` allows it (a script that plays its own
  // commands between ticks holds the app at the tick it waits on); none: always.
  void gateTicks(std::function<bool()> mayTick) { mayTick_ = std::move(mayTick); }

  long framesDrawn() const { return stage_ ? stage_->frames() : 0; }
  // Frames drawn or held back for their texts: moves whenever the stage changed.
  long framesChanged() const { return stage_ ? stage_->framesChanged() : 0; }
  // Whether the screen shows an older frame than the stage, the newer one held back for
  // its texts.
  bool frameHeld() const { return stage_ && stage_->held(); }
  // What makes the pictures needed later (null when nothing is made ahead).
  RasterAhead* ahead() { return stage_ ? stage_->ahead() : nullptr; }
  // The renderer's name, with the OpenGL driver's own where it is one ("opengl (llvmpipe ...)").
  std::string rendererName() const;

 private:
  AppWindow() = default;
  void updateSize();
  bool waitsForEvents_ = true;
  std::array<bool, std::size(kLanguageInfo)> textsRead_{};  // by copyIndex: read ahead
  bool holdsForTexts_ = false;         // a frame short of its texts is held back
  Uint64 frameStart_ = 0;              // when the last advance() began
  // Milliseconds since the last advance() began.
  double msIntoFrame() const;
  // Draws the frame when something changed, an overlay that holds the app over it.
  void drawFrame(bool redraw);
  // Changes whenever any overlay's version does.
  std::uint64_t overlaysVersion() const;

  WindowPtr window_;
  RendererPtr renderer_;
  std::unique_ptr<StageRenderer> stage_;
  std::unique_ptr<FramePresenter> presenter_;
  App* app_ = nullptr;
  std::vector<Overlay*> overlays_;
  std::unique_ptr<InputRouter> router_;
  std::unique_ptr<TickClock> clock_;
  std::function<bool()> mayTick_;
  std::uint64_t overlaysDrawn_ = 0;  // overlaysVersion() as last drawn
};

}  // namespace md::sdl
