// Artwork with no transparent pixel is copied without blending; everything else, and any
// artwork shown at part opacity, still lets what is behind it show.
#include <gtest/gtest.h>

#include "platform/sdl/artwork_cache.h"
#include "platform/sdl/offscreen.h"
#include "stage/element.h"
#include "tests/platform/sdl_test_session.h"

namespace md::sdl {
namespace {

constexpr int kW = 240, kH = 426;  // a quarter of the stage

class OpaqueArtwork : public testkit::SdlTest {
 protected:
  Uint32 pixel(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFF;
  }
  // An element placed by its top-left corner, in stage pixels.
  Element& place(const std::string& artwork, double x, double y, double w, double h) {
    Element& e = root.add(artwork);
    e.artwork = artwork;
    e.anchorX = e.anchorY = 0;
    e.x = x, e.y = y, e.width = w, e.height = h;
    return e;
  }
  Element root{"root"};
};

TEST_F(OpaqueArtwork, OnlyPicturesWithoutTransparencyAreMarkedOpaque) {
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
  ArtworkCache cache(renderer.get());
  const struct {
    const char* file;
    bool opaque;
  } cases[] = {{"assets/backgroundcover.svg", true}, {"assets/results_bg.svg", true}, {"assets/menubut.svg", false}};
  for (const auto& c : cases) {
    const Artwork art = cache.get(c.file, "red", 240, 426);
    ASSERT_NE(art.texture, nullptr) << c.file;
    EXPECT_EQ(art.opaque, c.opaque) << c.file;
  }
}

TEST_F(OpaqueArtwork, TheCornersOfARoundButtonShowWhatIsBehindThem) {
  OffscreenRenderer r(kW, kH);
  ASSERT_TRUE(r.ok()) << r.error();
  place("backgroundcover", 0, 0, 960, 1704).look = "red";
  const SDL_Surface* s = r.render(root);
  const Uint32 behind = pixel(s, 20, 20);
  place("menubut", 0, 0, 440, 440);  // its top-left corner is outside the round face
  s = r.render(root);
  EXPECT_EQ(pixel(s, 2, 2), behind);
  EXPECT_NE(pixel(s, 55, 55), behind);  // the face itself covers the cover
}

TEST_F(OpaqueArtwork, AnOpaquePictureAtHalfOpacityIsBlended) {
  OffscreenRenderer r(kW, kH);
  ASSERT_TRUE(r.ok()) << r.error();
  Element& cover = place("backgroundcover", 0, 0, 960, 1704);
  cover.look = "red";
  const Uint32 full = pixel(r.render(root), 120, 200);
  cover.opacity = 0.5;
  const Uint32 half = pixel(r.render(root), 120, 200);  // over the black of the cleared frame
  for (int shift : {16, 8, 0}) {
    const int f = (full >> shift) & 0xFF, h = (half >> shift) & 0xFF;
    EXPECT_NEAR(h, f / 2, 2) << "channel at bit " << shift;
  }
}

}  // namespace
}  // namespace md::sdl
