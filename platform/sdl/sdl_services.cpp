/*
 * Thin wrappers over SDL and POSIX calls that turn null results into empty strings, so callers
 * test for emptiness.
 */
#include "platform/sdl/sdl_services.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include <SDL.h>

#include "platform/sdl/language_tag.h"

namespace md::sdl {

void SdlLog::line(const std::string& text) { SDL_Log("%s", text.c_str()); }

std::string preferredLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string lang;
  // Copied into the string before SDL_free releases the list it points into.
  if (locales && locales[0].language) lang = locales[0].language;
  SDL_free(locales);
  return languagePart(lang).value_or("");
}

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset, so the password entry is still consulted.
  if (home && *home) return home;
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : "";
}

// Ends in a slash, as SDL's own path does, so a file name can follow directly.
std::string prefPathUnder(const std::string& home) { return home + "/.local/share/matchdial/matchdial/"; }

std::string prefPath() {
  char* path = SDL_GetPrefPath("matchdial", "matchdial");
  std::string out = path ? path : "";
  SDL_free(path);
  // SDL looks at the environment only; a service or a stripped environment has no HOME.
  if (out.empty() && !homeFolder().empty()) out = prefPathUnder(homeFolder());
  return out;
}

}  // namespace md::sdl
