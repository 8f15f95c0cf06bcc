// Rasterises an SVG to a square PNG at build time (the web app's icons come from the
// app's own icon). Usage: icon_png IN.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: icon_png IN.svg SIZE OUT.png\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size < 16 || size > 4096) {
    std::fprintf(stderr, "icon_png: SIZE '%s' is not between 16 and 4096\n", argv[2]);
    return 2;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* picture = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
  if (in) SDL_RWclose(in);
  if (!picture) {
    std::fprintf(stderr, "icon_png: cannot rasterise %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  const bool saved = IMG_SavePNG(picture, argv[3]) == 0;
  if (!saved) std::fprintf(stderr, "icon_png: cannot write %s: %s\n", argv[3], IMG_GetError());
  SDL_FreeSurface(picture);
  return saved ? 0 : 1;
}
