#include "platform/sdl/sdl_services.h"

#include <SDL.h>

namespace md::sdl {

void SdlLog::line(const std::string& text) { SDL_Log("%s", text.c_str()); }

std::string preferredLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string lang;
  if (locales && locales[0].language) lang = locales[0].language;
  SDL_free(locales);
  return lang;
}

std::string prefPath() {
  char* path = SDL_GetPrefPath("matchdial", "matchdial");
  std::string out = path ? path : "";
  SDL_free(path);
  return out;
}

}  // namespace md::sdl
