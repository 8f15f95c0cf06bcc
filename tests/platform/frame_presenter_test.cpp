#include "platform/sdl/window/frame_presenter.h"

#include <gtest/gtest.h>

#include "platform/sdl/sdl_handles.h"
#include "tests/platform/sdl_test_session.h"

namespace md::sdl {
namespace {

using ScreenSize = testkit::SdlTest;

struct Size {
  int w = 0, h = 0;
};

Size screenOf(SDL_Renderer* renderer) {
  Size s;
  EXPECT_EQ(screenPixelSize(renderer, &s.w, &s.h), 0) << SDL_GetError();
  return s;
}

// An accelerated window keeps its canvas bound between frames; a resize must still be seen
// as the window's new size, not the canvas's old one, or the stage stays at the old scale.
TEST_F(ScreenSize, IsTheWindowsEvenWhileATargetIsBoundAndAfterAResize) {
  WindowPtr window(SDL_CreateWindow("t", 0, 0, 120, 200, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE));
  ASSERT_TRUE(window) << SDL_GetError();
  RendererPtr renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  ASSERT_TRUE(renderer) << SDL_GetError();
  TexturePtr canvas(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 30, 40));
  ASSERT_TRUE(canvas) << SDL_GetError();
  ASSERT_EQ(SDL_SetRenderTarget(renderer.get(), canvas.get()), 0) << SDL_GetError();

  Size before = screenOf(renderer.get());
  EXPECT_EQ(before.w, 120);
  EXPECT_EQ(before.h, 200);

  SDL_SetWindowSize(window.get(), 300, 150);
  SDL_PumpEvents();
  Size after = screenOf(renderer.get());
  EXPECT_EQ(after.w, 300);
  EXPECT_EQ(after.h, 150);
  // The frame being drawn goes on into the canvas.
  EXPECT_EQ(SDL_GetRenderTarget(renderer.get()), canvas.get());
}

}  // namespace
}  // namespace md::sdl
