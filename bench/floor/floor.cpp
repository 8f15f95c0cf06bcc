// The floor for start-up and memory: the least a windowed SDL2 program does. It opens a
// window the size of the app's, makes a renderer, presents one cleared frame and leaves.
#include <SDL.h>

#include <cstdio>

int main(int, char*[]) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  int status = 1;
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 959, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    status = 0;
  } else {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
  }
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}
