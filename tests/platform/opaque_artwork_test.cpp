// Artwork with no transparent pixel is copied without blending; everything else, and any
// artwork shown at part opacity, still lets what is behind it show.
#include <gtest/gtest.h>

#include "platform/sdl/artwork/artwork_cache.h"
#include "platform/sdl/render/offscreen.h"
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

TEST_F(OpaqueArtwork, ABackdropStaysOpaqueAtEveryWindowSize) {
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
  ArtworkCache cache(renderer.get());
  // The stage's 960 x 1704 scaled to windows that round it to whole pixels differently.
  const struct {
    int w, h;
  } sizes[] = {{389, 691}, {540, 959}, {541, 960}, {480, 852}, {1079, 1916}};
  for (const auto& size : sizes) {
    const Artwork art = cache.get("assets/backgroundcover.svg", "red", size.w, size.h);
    ASSERT_NE(art.texture, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(art.texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, size.w);
    EXPECT_EQ(h, size.h);
    EXPECT_TRUE(art.opaque) << size.w << " x " << size.h;
  }
  // Other proportions are fitted inside the box, as before: the round button is not stretched.
  const Artwork wide = cache.get("assets/menubut.svg", "", 300, 100);
  ASSERT_NE(wide.texture, nullptr);
  EXPECT_FALSE(wide.opaque);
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
