#pragma once
// SDL with the video driver CTest chooses (dummy), the font engine and the image loader,
// for the tests that need them.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

namespace md::sdl::testkit {

// Started in the constructor and stopped in the destructor, so that a test's own fonts
// and textures go before the libraries do.
class SdlTest : public ::testing::Test {
 protected:
  SdlTest() : sdl_(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0), ttf_(TTF_Init() == 0) {}
  ~SdlTest() override {
    if (ttf_) TTF_Quit();
    if (sdl_) SDL_Quit();
  }
  void SetUp() override {
    ASSERT_TRUE(sdl_) << SDL_GetError();
    ASSERT_TRUE(ttf_) << TTF_GetError();
  }

 private:
  bool sdl_, ttf_;
};

// Counts the pixels of an ARGB8888 surface that are not fully transparent, and the ones
// that differ from the first pixel.
struct PixelCensus {
  long opaque = 0;
  long differentFromFirst = 0;
  explicit PixelCensus(const SDL_Surface* s);
};

// Whether some pixel is within `tolerance` of the colour 0xRRGGBB in every channel.
bool hasColour(const SDL_Surface* s, std::uint32_t rgb, int tolerance);

}  // namespace md::sdl::testkit
