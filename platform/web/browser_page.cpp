/*
 * Carries calls between the app's C++ and the JavaScript of the page around it. Text going out is
 * passed as a pointer and decoded inside the call, so the caller's string need only live until it
 * returns. Text coming back is malloc'd on the JavaScript side, and the C++ wrapper copies it and
 * frees it. Calls on window.matchdialPage are made unchecked, so the page must have set that
 * object up first.
 */
#include "platform/web/browser_page.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/sdl/language_tag.h"

namespace md::web {
namespace {

// lengthBytesUTF8 leaves out the closing NUL, hence the extra byte; no language at all still
// yields an allocated empty string.
EM_JS(char*, page_language, (), {
  const langs = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
  const first = String(langs[0] || "");
  const n = lengthBytesUTF8(first) + 1;
  const p = _malloc(n);
  stringToUTF8(first, p, n);
  return p;
});

// The parameter's value (malloc'd), or null when the address has no such parameter.
EM_JS(char*, page_parameter, (const char* name), {
  const v = new URLSearchParams(window.location.search).get(UTF8ToString(name));
  if (v === null) return 0;
  const n = lengthBytesUTF8(v) + 1;
  const p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});

EM_JS(void, page_place_text_field, (int x, int y, int w, int h, const char* text), {
  window.matchdialPage.placeTextField(x, y, w, h, UTF8ToString(text));
});

EM_JS(void, page_leave, (), { window.matchdialPage.leave(); });

// HEAPF64 is indexed in doubles, so the byte address is divided by 8: address 64 starts at index
// 8. A missing or non-finite inset becomes 0.
EM_JS(void, page_safe_insets, (double* out), {
  const insets = window.matchdialPage.safeInsets();
  for (let i = 0; i < 4; i++) HEAPF64[(out >> 3) + i] = Number.isFinite(insets[i]) ? insets[i] : 0;
});

EM_JS(void, page_first_frame, (), { window.matchdialPage.firstFrame(); });

EM_JS(void, page_lacks, (const char* text), { window.matchdialPage.lacking(UTF8ToString(text)); });

EM_JS(void, page_speaks, (const char* code), { window.matchdialPage.language(UTF8ToString(code)); });

}  // namespace

std::string preferredLanguage() {
  char* tag = page_language();
  std::string lang = tag ? tag : "";
  std::free(tag);
  // "es-MX" -> "es", as the desktop reports the language part alone.
  return sdl::languagePart(lang).value_or("");
}

std::optional<std::string> pageParameter(const std::string& name) {
  char* value = page_parameter(name.c_str());
  if (!value) return std::nullopt;
  std::string out = value;
  std::free(value);
  return out;
}

void placeTextField(const SDL_Rect& rect, const std::string& text) {
  page_place_text_field(rect.x, rect.y, rect.w, rect.h, text.c_str());
}

void leavePage() { page_leave(); }

void safeAreaInsets(double out[4]) { page_safe_insets(out); }

void firstFrameShown() { page_first_frame(); }

void pageSpeaks(const std::string& language) { page_speaks(language.c_str()); }

void pageLacks(const std::string& characters) { page_lacks(characters.c_str()); }

}  // namespace md::web
