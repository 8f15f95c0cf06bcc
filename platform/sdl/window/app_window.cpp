#include "platform/sdl/window/app_window.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/app.h"
#include "content/app_name.h"
#include "content/resources.h"
#include "platform/sdl/artwork/artwork_cache.h"
#include "platform/sdl/artwork/artwork_picture.h"
#include "platform/sdl/render/draw_signature.h"
#include "platform/sdl/render/gl_driver.h"
#include "platform/sdl/window/screen_scale.h"
#include "platform/sdl/window/x11_reach.h"
#include "stage/stage.h"

namespace md::sdl {
namespace {

constexpr int kMaxCatchUpTicks = 3;
constexpr double kAheadShare = 0.5;  // of the time between ticks, so input is still read in time
constexpr int kDefaultHeight = 959;  // 540 wide at the stage's proportions
// In the browser a frame's ticks and new texts take at most this long before it is held
// back and its texts finished over the next frames (see StageRenderer::holdForTexts).
constexpr double kFrameTextBudgetMs = 8;
// The work ahead ends this long after the frame began, so the display frame is not late.
constexpr double kFrameWorkMs = 12;

// The window's icon, rasterised at build time so that it is set before the first frame. A
// page has none (its icons are the site's), so the browser build makes none.
void setIcon([[maybe_unused]] SDL_Window* window) {
#ifndef __EMSCRIPTEN__
  constexpr const char* kIcon = "assets/app_icon.svg";
  constexpr int kIconSize = 128;
  if (auto icon = embeddedResource(kIcon)) {
    int nw, nh;
    if (svgNaturalSize(*icon, nw, nh))
      if (RasterPicture p = makeArtworkPicture(kIcon, *icon, nullptr, nw, nh, kIconSize, kIconSize); p.surface)
        SDL_SetWindowIcon(window, p.surface.get());
  }
#endif
}

// The smallest window worth drawing the stage in, in points.
constexpr int kMinimumWidth = 180, kMinimumHeight = 320;

// The largest portrait window at the stage's proportions that fits the usable screen,
// `scale` pixels a point.
void initialSize(double scale, int& w, int& h) {
  h = static_cast<int>(std::lround(kDefaultHeight * scale));
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 200) h = std::min(h, usable.h * 9 / 10);
  w = static_cast<int>(h * kStageWidth / kStageHeight);
}

// An OpenGL driver that rasterises on the processor redraws and sends the whole window at
// every frame, where the software renderer draws and sends only the rectangle that changed.
// A page's canvas is drawn straight, whatever draws it.
bool drawsOnProcessor([[maybe_unused]] SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return rasterisesOnProcessor(glRendererOf(renderer));
#endif
}

// Without a display SDL falls back to a driver that draws nowhere, and the app would run
// unseen; only a run that asks for such a driver gets one.
bool askedForDriver() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return asked && *asked;
}

bool drawsNowhere(const char* driver) {
  return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

constexpr const char* kUnreachable =
    "no display to open the window on (DISPLAY or WAYLAND_DISPLAY cannot be reached); "
    "SDL_VIDEODRIVER=offscreen runs it without one";

std::string displayProblem() {
#if defined(__EMSCRIPTEN__) || defined(__ANDROID__) || defined(__APPLE__) || defined(_WIN32)
  return {};
#else
  if (askedForDriver()) return {};
  const auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (set("WAYLAND_DISPLAY")) return {};
  if (set("DISPLAY"))
    return x11Reachable() ? "" : kUnreachable;
  return "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
         "SDL_VIDEODRIVER=offscreen runs it without one";
#endif
}

bool driverWaitsForEvents() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && !drawsNowhere(driver);
}

}  // namespace

SdlSession::SdlSession() {
  // Android's Back key arrives as a key (SDLK_AC_BACK) instead of closing the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Scaled and rotated artwork looks smooth, not blocky.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // The click that brings the window forward is a click in the app too, as on a phone.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (error_ = displayProblem(); !error_.empty()) return;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("cannot start SDL: ") + SDL_GetError();
    return;
  }
  sdl_ = true;
  if (!askedForDriver() && drawsNowhere(SDL_GetCurrentVideoDriver())) {
    error_ = kUnreachable;
    return;
  }
  if (TTF_Init() != 0) {
    error_ = std::string("cannot start the font engine: ") + TTF_GetError();
    return;
  }
  ttf_ = true;
  IMG_Init(IMG_INIT_PNG);
}

SdlSession::~SdlSession() {
  IMG_Quit();
  if (ttf_) TTF_Quit();
  if (sdl_) SDL_Quit();
}

std::unique_ptr<AppWindow> AppWindow::open(std::string& error) {
  std::unique_ptr<AppWindow> w(new AppWindow());
  int width, height;
  initialSize(1, width, height);
  w->window_.reset(SDL_CreateWindow(std::string(kAppName).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  // Where the platform leaves high DPI to the app (X11), the window grows to the same size
  // in points: sharp, not a postage stamp.
  const double scale = windowScale(w->window_.get());
  if (scale > 1) {
    initialSize(scale, width, height);
    SDL_SetWindowSize(w->window_.get(), width, height);
    SDL_SetWindowPosition(w->window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_ACCELERATED));
  if (w->renderer_ && drawsOnProcessor(w->renderer_.get())) w->renderer_.reset();
  if (!w->renderer_) {
    // The window's own surface, not a texture of an OpenGL renderer made for it, so that
    // a frame sends only the rectangles it changed.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!w->renderer_) {
    error = std::string("cannot make a renderer: ") + SDL_GetError();
    return nullptr;
  }
  // An OpenGL renderer makes the window afresh, and the window manager's hints with it; so
  // these come after it.
  SDL_SetWindowMinimumSize(w->window_.get(), static_cast<int>(std::lround(kMinimumWidth * scale)),
                           static_cast<int>(std::lround(kMinimumHeight * scale)));
  setIcon(w->window_.get());
  w->stage_ = std::make_unique<StageRenderer>(w->renderer_.get());
  w->presenter_ = std::make_unique<FramePresenter>(w->window_.get(), w->renderer_.get());
  w->stage_->rasteriseAhead(RasterAhead::defaultMode());
#ifdef __EMSCRIPTEN__
  w->holdsForTexts_ = true;
#endif
  return w;
}

void AppWindow::updateSize() {
  int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
  SDL_GetWindowSize(window_.get(), &pointsW, &pointsH);
  if (screenPixelSize(renderer_.get(), &pixelsW, &pixelsH) != 0) {
    pixelsW = pointsW;
    pixelsH = pointsH;
  }
  router_->setWindowSize(pointsW, pointsH, pixelsW, pixelsH);
}

void AppWindow::start(App& app, Overlays overlays) {
  app_ = &app;
  overlays_.assign(overlays.begin(), overlays.end());
  router_ = std::make_unique<InputRouter>(app, overlays_);
  overlaysDrawn_ = overlaysVersion();
  // Nothing is being edited yet; the keyboard comes up when an input takes focus.
  SDL_StopTextInput();
  updateSize();
  clock_ = std::make_unique<TickClock>(kTicksPerSecond, kMaxCatchUpTicks, SDL_GetTicks64());
  waitsForEvents_ = driverWaitsForEvents();
}

void AppWindow::handle(const SDL_Event& event) {
  if (event.type == SDL_RENDER_DEVICE_RESET || event.type == SDL_RENDER_TARGETS_RESET) {
    stage_->dropTextures();
    presenter_->dropCanvas();
  }
  router_->handle(event);
}

double AppWindow::msIntoFrame() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) * 1000 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

bool AppWindow::advance() {
  frameStart_ = SDL_GetPerformanceCounter();
  if (app_->hasQuit() || router_->quitRequested()) return false;
  for (Overlay* o : overlays_) o->poll();
  for (int n = clock_->due(SDL_GetTicks64()); n > 0 && !app_->hasQuit() && (!mayTick_ || mayTick_()); --n) app_->tick();
  if (app_->hasQuit()) return false;
  const bool redraw = router_->takeRedrawRequest();
  if (redraw) {
    updateSize();
    stage_->invalidate();
  }
  // What the ticks took is the texts' budget spent.
  if (holdsForTexts_) stage_->holdForTexts(std::max(kFrameTextBudgetMs - msIntoFrame(), 1e-9));
  drawFrame(redraw);
  return true;
}

std::uint64_t AppWindow::overlaysVersion() const {
  SignatureHash h;
  for (const Overlay* o : overlays_) h.add(o->version());
  return h.value();
}

void AppWindow::drawFrame(bool redraw) {
  if (!presenter_->prepare()) stage_->invalidate(), redraw = true;
  const std::uint64_t version = overlaysVersion();
  for (Overlay* o : overlays_) {
    if (!o->holdsApp()) continue;
    // The app stands still under the sheet: a frame only when the sheet changes.
    if (!redraw && overlaysDrawn_ == version) return;
    stage_->draw(app_->stage.root(), overlays_, router_->letterbox());
    o->drawOver(renderer_.get(), router_->letterbox());
    SDL_Rect whole{0, 0, 0, 0};
    SDL_GetRendererOutputSize(renderer_.get(), &whole.w, &whole.h);
    presenter_->present(whole, true);
    overlaysDrawn_ = version;
    return;
  }
  // A sheet has just gone: the whole stage is drawn again over it.
  if (overlaysDrawn_ != version) {
    stage_->invalidate();
    overlaysDrawn_ = version;
  }
  if (stage_->drawIfChanged(app_->stage.root(), overlays_, router_->letterbox(), presenter_->keepsFrame()))
    presenter_->present(stage_->changed(), stage_->wasWhole());
}

std::string AppWindow::rendererName() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_.get(), &info) != 0) return "unknown";
  const std::string gl = glRendererOf(renderer_.get());
  return gl.empty() ? info.name : std::string(info.name) + " (" + gl + ")";
}

std::uint32_t AppWindow::msUntilNextTick() const { return clock_->msUntilNext(SDL_GetTicks64()); }

bool AppWindow::workAhead() {
  // Each language's texts are read from their file when a screen first needs them (the
  // menu holds a copy in each language): read them here after the first frame, the app's
  // own first, one at a call, not in the frame a screen arrives in.
  if (stage_->frames() > 0) {
    const auto readAhead = [this](Language l) {
      if (textsRead_[copyIndex(l)]) return false;
      app_->content().texts(l);
      return textsRead_[copyIndex(l)] = true;
    };
    if (readAhead(app_->state.settings.language)) return true;
    for (const LanguageInfo& info : kLanguageInfo)
      if (readAhead(info.language)) return true;
  }
  // Part of the time before the next tick goes to the pictures needed later, as long as
  // the display frame is not made late.
  return stage_->workAhead(
      std::min(static_cast<double>(msUntilNextTick()) * kAheadShare, kFrameWorkMs - msIntoFrame()));
}

void AppWindow::waitForNextTick() {
  SDL_Event event;
  const int sleep = static_cast<int>(msUntilNextTick());
  // Drivers that cannot wait for events would poll every millisecond instead, so with them
  // the loop simply sleeps.
  bool woken;
  if (waitsForEvents_) {
    woken = SDL_WaitEventTimeout(&event, sleep) != 0;
  } else {
    SDL_Delay(static_cast<Uint32>(sleep));
    woken = SDL_PollEvent(&event) != 0;
  }
  if (woken) {
    do handle(event);
    while (SDL_PollEvent(&event));
  }
}

void AppWindow::run(App& app, Overlays overlays, bool untilFirstFrame, const std::function<void()>& afterFirstFrame) {
  bool firstFrameUp = false;
  start(app, overlays);
  while (advance()) {
    if (untilFirstFrame && stage_->frames() > 0) break;
    if (!firstFrameUp && stage_->frames() > 0) {
      firstFrameUp = true;
      if (afterFirstFrame) afterFirstFrame();
    }
    workAhead();
    waitForNextTick();
  }
  router_.reset();
}

}  // namespace md::sdl
