// The app in a browser: the desktop's window and loop on a canvas, driven once a frame by
// the browser, with the browser's own storage, share sheet, language, text field and Back.
#include <emscripten.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/app.h"
#include "compose/screens.h"
#include "platform/sdl/window/app_window.h"
#include "platform/sdl/artwork/kept_pictures.h"
#include "platform/sdl/card/card_painter.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/sdl/language_tag.h"
#include "platform/sdl/sdl_services.h"
#include "platform/sdl/sound/sdl_sound.h"
#include "platform/sdl/text/fallback_faces.h"
#include "platform/sdl/text/font_faces.h"
#include "platform/web/browser_page.h"
#include "platform/web/browser_haptics.h"
#include "platform/web/browser_share.h"
#include "platform/web/browser_store.h"
#include "platform/web/page_mirror.h"
#include "platform/web/page_probe.h"
#include "platform/web/raster_worker.h"
#include "text/utf8.h"

namespace md::web {
namespace {

// Everything the running app needs, alive for the life of the page (main never returns).
struct Running {
  sdl::SdlSession session;
  sdl::SdlLog log;
  BrowserStoreOpener store{log};
  sdl::DesktopAds ads{pageParameter("testads") && !pageParameter("noads") ? sdl::DesktopAds::Show::TestPlaceholders
                                                                          : sdl::DesktopAds::Show::Nothing,
                      &log};
  // Over the app, top first: the page draws its own share note.
  sdl::Overlay* overlays[1] = {&ads};
  BrowserShareSheet share;
  BrowserHaptics haptics;
  sdl::CardPainter painter;
  std::unique_ptr<sdl::AppWindow> window;
  std::unique_ptr<Services> services;
  std::unique_ptr<App> app;
  std::unique_ptr<sdl::SdlSound> sound;
  std::unique_ptr<PageRasterWorker> rasterWorker;
  std::unique_ptr<PageMirror> mirror;
  SDL_Rect fieldRect{0, 0, 0, 0};
  bool fieldShown = false;
  bool started = false;  // the window's loop, once the first frame's picture is in hand
  std::uint64_t readyAt = 0;  // when main() had everything else ready
  bool firstFrame = false;
  bool laterFacesIn = false;  // the faces the page fetches after the first frame
  bool soundAsked = false;
  bool left = false;
  std::string spoken;  // the language the page was last told
};

Running* running = nullptr;

// The first frame's pictures on their way from the page (md_picture_coming): kept from the
// last start and being looked up, or a first start's intro being made by a worker. The app
// gets ready meanwhile and starts its loop once they are in. Set before main() runs.
bool pictureComing = false;
// A picture that never comes is not waited for longer than this: the app then makes it.
constexpr std::uint64_t kMostWaitForPictureMs = 3000;

// Where page.js writes the fallback faces it fetched (the same name there).
const char kFallbackFolder[] = "/fallback";

// Keeps the page's text field over the focused input, or away when none has focus.
void syncTextField() {
  const Element* input = running->app->stage.focusedInput();
  sdl::InputRouter* router = running->window->router();
  if (!input || !router) {
    if (running->fieldShown) placeTextField({0, 0, 0, 0}, "");
    running->fieldShown = false;
    return;
  }
  const SDL_Rect& r = router->textInputRect();
  const bool moved = r.x != running->fieldRect.x || r.y != running->fieldRect.y || r.w != running->fieldRect.w ||
                     r.h != running->fieldRect.h;
  if (running->fieldShown && !moved) return;
  running->fieldRect = r;
  running->fieldShown = true;
  placeTextField(r, input->text);
}

// A phone's notch and rounded corners: the stage keeps its controls out of them (a turn of
// the phone moves them).
void keepOutOfSafeAreas() {
  sdl::InputRouter* router = running->window->router();
  if (!router) return;
  double insets[4];
  safeAreaInsets(insets);
  router->setSafeInsets({insets[0], insets[1], insets[2], insets[3]});
}

void leave() {
  if (running->left) return;
  running->left = true;
  emscripten_cancel_main_loop();
  placeTextField({0, 0, 0, 0}, "");
  leavePage();
}

// A browser lets a page's audio start only once the page has been touched, so the device
// opens at the first touch's end, click or key (the page pumps the events of a touch's end
// within it), not in the first frames. ?mute: silent.
void openSoundAtFirstTouch(const SDL_Event& event) {
  if (running->soundAsked) return;
  if (event.type != SDL_FINGERUP && event.type != SDL_MOUSEBUTTONUP && event.type != SDL_KEYDOWN) return;
  running->soundAsked = true;
  if (pageParameter("mute")) return;
  running->sound = std::make_unique<sdl::SdlSound>(running->log);
  running->services->sound = running->sound.get();
}

// What the frame drew with no face for it: the page fetches the faces that have it.
void tellLackingCharacters() {
  std::string text;
  for (char32_t c : sdl::takeLackingCharacters()) appendUtf8(text, c);
  if (!text.empty()) pageLacks(text);
}

// No screen is drawn without its faces: until the page has handed them in, the intro holds
// on its last step.
bool mayTick() { return running->laterFacesIn || !onIntrosLastStep(running->app->flow); }

void pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Before the event is handled, so that the sound it starts is heard.
    openSoundAtFirstTouch(event);
    running->window->handle(event);
  }
}

// The window's loop starts once no picture is on its way (the page's splash shows until the
// first frame), so its first tick and frame are those of a start with the picture in hand.
bool startedOnce() {
  if (running->started) return true;
  if (pictureComing && SDL_GetTicks64() - running->readyAt < kMostWaitForPictureMs) return false;
  running->started = true;
  running->window->start(*running->app, running->overlays);
  running->mirror = std::make_unique<PageMirror>(*running->app);
  return true;
}

void frame() {
  if (running->left || !startedOnce()) return;
  pumpEvents();
  running->share.deliverPending();
  keepOutOfSafeAreas();
  if (!running->window->advance()) {
    leave();
    return;
  }
  syncTextField();
  tellLackingCharacters();
  running->mirror->afterFrame(running->window->framesChanged());
  const std::string language(languageCode(running->app->state.settings.language));
  if (language != running->spoken) {
    running->spoken = language;
    pageSpeaks(language);
  }
  // The browser shows a frame only once this call returns: the frame that draws the first
  // picture leaves the pictures wanted later to the frames after it.
  if (running->firstFrame) running->window->workAhead();
  if (!running->firstFrame && running->window->framesDrawn() > 0) {
    running->firstFrame = true;
    md::sdl::rememberMadePictures(false);
    firstFrameShown();
  }
}

// A key as the keyboard would send it, through the same router.
void pressKey(SDL_Keycode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = code;
  running->window->handle(e);
}

bool leaving() { return running->left || running->app->hasQuit() || running->window->router()->quitRequested(); }

}  // namespace
}  // namespace md::web

using md::web::running;

// Bytes the page handed in.
static std::string bytesOf(const unsigned char* bytes, int size) {
  return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

// The packed pictures handed to the page to keep (see md_pack_pictures_to_keep).
static std::string& picturesToKeep() {
  static std::string bundle;
  return bundle;
}

extern "C" {

// web/sdl_audio_library.js: what SDL's browser audio needs from the page's runtime.
void md_sdl_audio_needs();

// The page's Back (the history's back, Escape in the text field): 1 when the app did not
// take it and the page is to leave.
EMSCRIPTEN_KEEPALIVE int md_back() {
  if (!running || !running->window->router()) return 0;
  md::web::pressKey(SDLK_AC_BACK);
  return md::web::leaving() ? 1 : 0;
}

// Enter in the page's text field.
EMSCRIPTEN_KEEPALIVE void md_enter() {
  if (running && running->window->router()) md::web::pressKey(SDLK_RETURN);
}

// An edit in the page's text field: `removed` code points taken off the end, then `text`
// typed, or held as the keyboard's composition when `composing`.
EMSCRIPTEN_KEEPALIVE void md_text_edit(int removed, const char* text, int composing) {
  if (!running || !running->window->router() || !text) return;
  // All at once, in one pass over the text: a paste of any length selected and erased.
  if (removed > 0) running->app->stage.removeLastCodePoints(static_cast<std::size_t>(removed));
  if (composing)
    running->app->stage.setComposition(text);
  else if (*text)
    running->app->typeText(text);
}

// The text of the focused input as it stands (for the page's field to follow).
EMSCRIPTEN_KEEPALIVE const char* md_focused_text() {
  static std::string text;
  const md::Element* input = running ? running->app->stage.focusedInput() : nullptr;
  text = input ? input->text : "";
  return text.c_str();
}

// Runs what touches and keys have queued at once, so that a field focused by a tap gets
// the page's text field within the tap (a phone shows its keyboard only then).
EMSCRIPTEN_KEEPALIVE void md_pump() {
  if (!running || running->left || !running->window->router()) return;
  md::web::pumpEvents();
  md::web::syncTextField();
}

// The probes of platform/web/page_probe.h, as JSON text (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* md_probe_element(const char* path) {
  static std::string out;
  const md::sdl::InputRouter* router = running && running->window ? running->window->router() : nullptr;
  out = running && running->app && path ? md::web::probeElement(*running->app, router, path) : "{}";
  return out.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* md_probe_state() {
  static std::string out;
  out = running && running->app ? md::web::probeState(*running->app) : "{}";
  return out.c_str();
}

// Whether the canvas still shows an earlier frame, the app's being held back.
EMSCRIPTEN_KEEPALIVE int md_frame_held() { return running && running->window && running->window->frameHeld() ? 1 : 0; }

// A whole typeface fetched by the page (a typed name had a character the embedded cut lacks):
// it replaces the face `name` from the next frame on.
EMSCRIPTEN_KEEPALIVE void md_replace_face(const char* name, const unsigned char* bytes, int size) {
  if (!name || !bytes || size <= 0) return;
  md::sdl::replaceFace(name, bytesOf(bytes, size));
}

// Whether the page still looks up or makes the first frame's pictures (1), or has handed them
// in or given up (0).
EMSCRIPTEN_KEEPALIVE void md_picture_coming(int coming) { md::web::pictureComing = coming != 0; }

// A face the first frame does not draw, fetched by the page after it: taken unless a whole
// face of that name came first.
EMSCRIPTEN_KEEPALIVE void md_later_face(const char* name, const unsigned char* bytes, int size) {
  if (!name || !bytes || size <= 0 || md::sdl::faceBytes(name)) return;
  md::sdl::replaceFace(name, bytesOf(bytes, size));
}

// Every later face is in: the intro plays on.
EMSCRIPTEN_KEEPALIVE void md_later_faces_in() {
  if (running) running->laterFacesIn = true;
}

// The page has written fallback faces into kFallbackFolder: text is drawn again with them.
EMSCRIPTEN_KEEPALIVE void md_fallback_faces_arrived() { md::sdl::fallbackFacesArrived(); }

// The pictures the page kept from the last start of this build, handed in before the first frame.
EMSCRIPTEN_KEEPALIVE void md_hand_in_pictures(const unsigned char* bytes, int size) {
  if (!bytes || size <= 0) return;
  md::sdl::handInKeptPictures(bytesOf(bytes, size));
}

// The pictures the first frame rasterised, packed for the page to keep: their size, the
// bytes at md_pictures_to_keep() until the next call. Empty once taken, or when they were kept.
EMSCRIPTEN_KEEPALIVE int md_pack_pictures_to_keep() {
  picturesToKeep() = md::sdl::takeMadePictures();
  return static_cast<int>(picturesToKeep().size());
}
EMSCRIPTEN_KEEPALIVE const char* md_pictures_to_keep() { return picturesToKeep().data(); }

EMSCRIPTEN_KEEPALIVE int md_kept_pictures_used() { return md::sdl::keptPicturesUsed(); }
EMSCRIPTEN_KEEPALIVE int md_handed_pictures_used() { return md::sdl::handedPicturesUsed(); }

EMSCRIPTEN_KEEPALIVE void md_share_outcome(int code, const char* detail) {
  if (running) running->share.outcome(code, detail ? detail : "");
}

}  // extern "C"

int main() {
  using namespace md;
  md_sdl_audio_needs();
  // Keys reach SDL only while the canvas has focus: the page's text field gets its own.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  // The fallback faces the page fetches go here (MEMFS), none before the first frame.
  std::error_code ec;
  std::filesystem::create_directories(web::kFallbackFolder, ec);
  sdl::setFallbackFontFolders({web::kFallbackFolder});
  running = new web::Running();
  if (!running->session.ok()) {
    running->log.line("cannot start: " + running->session.error());
    return 1;
  }
  // What the first frame rasterises is kept by the page for the next start.
  sdl::rememberMadePictures(true);
  std::string error;
  running->window = sdl::AppWindow::open(error);
  if (!running->window) {
    running->log.line("cannot start: " + error);
    return 1;
  }
  if (sdl::RasterAhead* ahead = running->window->ahead())
    running->rasterWorker = std::make_unique<web::PageRasterWorker>(*ahead, "raster_worker.js");
  // ?lang=es-MX is Spanish as the browser's own es-MX is; a value that is no tag is ignored.
  std::string language = md::sdl::languagePart(web::pageParameter("lang").value_or("")).value_or(web::preferredLanguage());
  running->services.reset(new Services{.store = running->store,
                    .ads = running->ads,
                    .share = running->share,
                    .log = running->log,
                    .deviceLanguage = [language] { return language; },
                    // The app's own quit ends the loop; the frame then leaves the page.
                    .quit = [] {},
                    .config = AppConfig{},
                    .painter = running->painter.ok() ? &running->painter : nullptr,
                    .haptics = &running->haptics});
  running->app = std::make_unique<App>(*running->services, composeScreens);
  running->share.followLanguage([] { return running->app->state.settings.language; });
  running->ads.followLanguage([] { return running->app->state.settings.language; });
  running->window->gateTicks(web::mayTick);
  running->readyAt = SDL_GetTicks64();
  emscripten_set_main_loop(web::frame, 0, 1);
  return 0;
}
