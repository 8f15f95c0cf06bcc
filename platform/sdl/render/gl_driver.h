#pragma once
// Which OpenGL driver an SDL renderer draws with: one that rasterises on the processor
// (Mesa's llvmpipe, a virtual X server's usual) makes every pixel a frame sends cost what a
// graphics card would do for nothing.
#include <SDL.h>

#include <string>
#include <string_view>

namespace md::sdl {

// The driver's own name of itself ("llvmpipe (LLVM 15.0.6, 256 bits)"); "" when the
// renderer does not draw with OpenGL.
std::string glRendererOf(SDL_Renderer* renderer);

// Whether a driver of that name rasterises on the processor.
bool rasterisesOnProcessor(std::string_view glRenderer);

}  // namespace md::sdl
