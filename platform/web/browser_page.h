#pragma once
// What the app asks of the page around its canvas (web/site/page.js answers).
#include <optional>
#include <string>

#include <SDL.h>

namespace md::web {

// The language part of the browser's first preferred language ("" when it has none).
std::string preferredLanguage();

// A parameter of the page's address: "?noads&lang=es" gives "" for "noads", "es" for
// "lang" and none for anything else.
std::optional<std::string> pageParameter(const std::string& name);

// Places the page's own text field over the drawn one (rectangle in CSS pixels of the
// canvas) with `text` in it and gives it focus, so a phone brings up its keyboard; a
// zero-sized rectangle takes it away.
void placeTextField(const SDL_Rect& rect, const std::string& text);

// The page's safe-area insets (env(safe-area-inset-*)) in CSS pixels: top, right, bottom, left.
void safeAreaInsets(double out[4]);

// Leaves the app as a page can: out of its history, or closed when it runs installed.
void leavePage();

// Tells the page the first frame is on the canvas (start-up is measured to it).
void firstFrameShown();

// Tells the page characters text was drawn with that no face has: it fetches the fallback
// faces that have them (into the folder setFallbackFontFolders was given) and says they came
// through md_fallback_faces_arrived.
void pageLacks(const std::string& characters);

// Tells the page the language the app speaks ("en", "es"), for its own words and its lang.
void pageSpeaks(const std::string& language);

}  // namespace md::web
