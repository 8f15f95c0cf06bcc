/*
 * Reads the driver's name from the current OpenGL context and looks in it for known software
 * rasterisers; a failed lookup gives an empty name, which matches none of them.
 */
#include "platform/sdl/render/gl_driver.h"

#include <algorithm>
#include <cctype>

namespace md::sdl {

std::string glRendererOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // Only six characters are compared, so "opengles2" passes as well as "opengl".
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0) return "";
  // The renderer's context is current on its thread once it has been made.
  if (!SDL_GL_GetCurrentContext()) return "";
  constexpr unsigned kRenderer = 0x1F01;  // GL_RENDERER
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

bool rasterisesOnProcessor(std::string_view glRenderer) {
  std::string lower(glRenderer);
  // Taking unsigned char keeps std::tolower defined for bytes above 127.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer"})
    if (lower.find(software) != std::string::npos) return true;
  return false;
}

}  // namespace md::sdl
