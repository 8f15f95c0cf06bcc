// A turned copy must look exactly like the picture turned at every copy, wherever the rect
// stands, and must not be made for a picture that is still turning.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/sdl/render/turned_copies.h"
#include "tests/platform/sdl_test_session.h"

namespace md::sdl {
namespace {

// A row takes 320 * 4 = 1280 bytes. pixels() reads the target as one unbroken block, so a width
// whose rows were padded would break it.
constexpr int kW = 320, kH = 240;

class TurnedCopiesTest : public testkit::SdlTest {
 protected:
  void SetUp() override {
    testkit::SdlTest::SetUp();
    target_.reset(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(target_);
    renderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
    ASSERT_TRUE(renderer_);
    // A soft-edged disc in changing colours: every kind of alpha the artwork has.
    SurfacePtr disc(SDL_CreateRGBSurfaceWithFormat(0, 80, 40, 32, SDL_PIXELFORMAT_ARGB8888));
    auto* px = static_cast<Uint32*>(disc->pixels);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 80; ++x) {
        // Halving the x distance fits the round falloff to the 80 by 40 picture, which makes the
        // disc an ellipse.
        const double d = std::hypot((x - 40) / 2.0, y - 20.0);
        // Opaque within 14, clear from 20 on, and a ramp between: at distance 17 the alpha is 255
        // * 3 / 6, cut to 127.
        const Uint32 a = d < 14 ? 255 : d < 20 ? static_cast<Uint32>(255 * (20 - d) / 6) : 0;
        px[y * 80 + x] = a << 24 | static_cast<Uint32>(x * 3) << 16 | static_cast<Uint32>(y * 6) << 8 | 0x50;
      }
    picture_.reset(SDL_CreateTextureFromSurface(renderer_.get(), disc.get()));
    ASSERT_TRUE(picture_);
    SDL_SetTextureBlendMode(picture_.get(), SDL_BLENDMODE_BLEND);
  }

  void clear() {
    // Without blending the fill replaces every pixel, so nothing of the frame before can leak into
    // a comparison.
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_.get(), 120, 20, 40, 255);
    SDL_RenderClear(renderer_.get());
  }
  std::vector<Uint32> pixels() {
    // SDL may hold drawing commands back in a batch; the surface has them for certain only after a
    // flush.
    SDL_RenderFlush(renderer_.get());
    const auto* p = static_cast<const Uint32*>(target_->pixels);
    return {p, p + kW * kH};
  }

  // The order matters: members are destroyed last to first, so the texture goes before its
  // renderer and the renderer before the surface it draws on.
  SurfacePtr target_;
  RendererPtr renderer_;
  TexturePtr picture_;
};

struct Placing {
  SDL_FRect rect;
  // Measured from the rect's top left corner: {40, 20} in an 80 by 40 rect turns it about its
  // centre.
  SDL_FPoint pivot;
  double degrees;
};

TEST_F(TurnedCopiesTest, ACopyLooksExactlyLikeThePictureTurnedStraight) {
  // The rows mix half, quarter and whole pixel positions, a rect partly off the target, pivots off
  // the centre and a picture enlarged 1.2 times.
  const Placing cases[] = {
      {{100.5f, 80.5f, 80, 40}, {40, 20}, 37.5},   {{100.5f, 80.5f, 80, 40}, {40, 20}, -92.9},
      {{100.0f, 80.5f, 80, 40}, {40, 20}, 90},     {{60.25f, 30.75f, 80, 40}, {0, 0}, 150},
      {{-20.5f, -10.5f, 80, 40}, {40, 20}, 60},    {{200.5f, 150.5f, 96, 48}, {90, 44}, -120},
  };
  for (const Placing& c : cases) {
    clear();
    // The same 200 is passed to copy() below; the two must agree for the pixels to match.
    SDL_SetTextureAlphaMod(picture_.get(), 200);
    SDL_RenderCopyExF(renderer_.get(), picture_.get(), nullptr, &c.rect, c.degrees, &c.pivot, SDL_FLIP_NONE);
    const std::vector<Uint32> straight = pixels();

    TurnedCopies turned(renderer_.get());
    // Three frames cover the drawing before a copy exists as well as with it, and all must equal
    // the straight one.
    for (int frame = 0; frame < 3; ++frame) {
      clear();
      turned.copy(picture_.get(), c.rect, c.pivot, c.degrees, 200);
      EXPECT_TRUE(pixels() == straight) << c.degrees << " degrees at " << c.rect.x << "," << c.rect.y << ", frame "
                                        << frame;
      turned.endFrame();
    }
    EXPECT_EQ(turned.made(), 1) << c.degrees;
  }
}

TEST_F(TurnedCopiesTest, APictureStillTurningIsNotCopied) {
  TurnedCopies turned(renderer_.get());
  const SDL_FRect rect{100, 80, 80, 40};
  const SDL_FPoint pivot{40, 20};
  for (int frame = 0; frame < 30; ++frame) {
    // The angle grows by 3 degrees a frame, so no two frames in a row ask for the same picture.
    turned.copy(picture_.get(), rect, pivot, 3.0 * frame, 255);
    turned.endFrame();
  }
  EXPECT_EQ(turned.made(), 0);
  // Once it stops, the second frame at rest makes the copy.
  for (int frame = 0; frame < 3; ++frame) {
    turned.copy(picture_.get(), rect, pivot, 45, 255);
    turned.endFrame();
  }
  EXPECT_EQ(turned.made(), 1);
}

TEST_F(TurnedCopiesTest, ACopyNotDrawnInAFrameIsLetGo) {
  TurnedCopies turned(renderer_.get());
  const SDL_FRect rect{100, 80, 80, 40};
  const SDL_FPoint pivot{40, 20};
  for (int frame = 0; frame < 2; ++frame) {
    turned.copy(picture_.get(), rect, pivot, 45, 255);
    turned.endFrame();
  }
  ASSERT_EQ(turned.made(), 1);
  turned.endFrame();  // a frame without it
  // Two frames at rest are needed again, as at first. made() counts up over the object's life, so
  // the second copy brings it to 2.
  for (int frame = 0; frame < 2; ++frame) {
    turned.copy(picture_.get(), rect, pivot, 45, 255);
    turned.endFrame();
  }
  EXPECT_EQ(turned.made(), 2);
}

}  // namespace
}  // namespace md::sdl
