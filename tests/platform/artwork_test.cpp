/*
 * Checks the way from an element to its texture: which skin it takes, how that skin's colours
 * replace the tokens in an SVG, which file serves a look, and when the cache rasterises anew. The
 * palette and file tests work on plain values, while the raster tests use the SDL fixture. A
 * template has to be recoloured before it is rasterised, and the skin matters only for templates.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/resources.h"
#include "platform/sdl/artwork/artwork_cache.h"
#include "platform/sdl/artwork/palette.h"
#include "stage/element.h"
#include "tests/platform/sdl_test_session.h"

namespace md::sdl {
namespace {

using testkit::PixelCensus;

TEST(Palette, AnElementsSkinComesFromItsPaletteThenItsLookThenRed) {
  // One element's fields and the skin expected of it; names that are no skin, such as "nonsense"
  // or "on", are passed over for the next source.
  struct Case {
    const char* palette;
    const char* look;
    bool clipOnLook;
    const char* skin;
  } cases[] = {
      {"blue", "gold", false, "blue"}, {"", "gold", false, "gold"}, {"", "on", false, "red"},
      {"nonsense", "green", false, "green"},
      {"", "red", true, "purple"},  // a clip's current label is the look
      {"blue", "red", true, "blue"},
  };
  for (const Case& c : cases) {
    Element e;
    e.palette = c.palette;
    e.look = c.look;
    // The clip stands at "purple" while the look says "red", so the result tells which of the two
    // was read.
    if (c.clipOnLook) e.clip = Clip{{{"purple", 1}, {"red", 1}}, "purple"};
    EXPECT_EQ(skinFor(e), c.skin) << c.palette << "/" << c.look;
  }
}

TEST(Palette, RecolouringReplacesEveryTokenAndLeavesTheRest) {
  const Palette* gold = findPalette("gold");
  ASSERT_NE(gold, nullptr);
  // "@mail@" has the shape of a token but names no colour. It must stay, and must not make the
  // finished text count as a template.
  std::string svg = R"(<rect fill="@main@" stroke="@dark@"/><stop stop-color="@light@"/><path fill="@accent@"/>@mail@)";
  EXPECT_EQ(recolour(svg, *gold),
            R"(<rect fill="#C9A227" stroke="#5E4708"/><stop stop-color="#FFE38A"/><path fill="#7A0019"/>@mail@)");
  EXPECT_TRUE(isTemplate(svg));
  EXPECT_FALSE(isTemplate(recolour(svg, *gold)));
  for (const char* skin : {"red", "blue", "black", "green", "purple", "gold"}) EXPECT_NE(findPalette(skin), nullptr) << skin;
  EXPECT_EQ(findPalette("pink"), nullptr);
}

// Stray '@'s, tokens side by side or cut short, at either end: each '@' is kept or starts
// a token, never both, and nothing else moves.
TEST(Palette, RecolouringTellsTokensFromStrayAtSigns) {
  const Palette* red = findPalette("red");
  ASSERT_NE(red, nullptr);
  // The expected texts are built from the palette itself, so these cases hold whatever its colour
  // values are.
  const std::string main(red->main), dark(red->dark);
  const struct {
    std::string svg, want;
  } cases[] = {
      {"", ""},
      {"@", "@"},
      {"@@", "@@"},
      {"@main@", main},
      {"@@main@", std::string("@").append(main)},
      {"@main@@", std::string(main).append("@")},
      {"@main@@dark@", std::string(main).append(dark)},
      {"x@main", "x@main"},
      {"a@b@main@c@", std::string("a@b").append(main).append("c@")},
      {"@dark", "@dark"},
  };
  // In "@@main@" the first sign is stray and the second opens the token. In "a@b@main@c@" the sign
  // after "b" must not be used up as the end of "@b@", or the token behind it would be missed.
  for (const auto& c : cases) EXPECT_EQ(recolour(c.svg, *red), c.want) << c.svg;
}

TEST(ArtworkFiles, ALookFileIsPreferredOverThePlainOne) {
  // boton1 has an "on" look of its own; the cover is one template for every skin.
  EXPECT_EQ(ArtworkCache::fileFor("boton1", "on"), "assets/boton1@on.svg");
  // No file exists for the look "blue", so the plain one serves; an unknown or empty asset gives
  // an empty name.
  EXPECT_EQ(ArtworkCache::fileFor("backgroundcover", "blue"), "assets/backgroundcover.svg");
  EXPECT_EQ(ArtworkCache::fileFor("no_such_artwork", "on"), "");
  EXPECT_EQ(ArtworkCache::fileFor("", "on"), "");
}

class ArtworkRaster : public testkit::SdlTest {};

TEST_F(ArtworkRaster, EveryEmbeddedSvgRasterisesToAPicture) {
  int checked = 0;
  for (const Resource& r : embeddedResources()) {
    if (!r.name.starts_with("assets/") || !r.name.ends_with(".svg")) continue;
    const Palette* red = findPalette("red");
    SurfacePtr s = isTemplate(r.bytes) ? rasteriseSvg(recolour(r.bytes, *red), 96, 96) : rasteriseSvg(r.bytes, 96, 96);
    ASSERT_TRUE(s) << r.name;
    // Brought to one known 32-bit format before its pixels are counted.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    EXPECT_GT(PixelCensus(argb.get()).opaque, 0) << r.name << " draws nothing";
    ++checked;
  }
  // Keeps the test from passing when the filter above lets next to nothing through.
  EXPECT_GT(checked, 3);
}

TEST_F(ArtworkRaster, TexturesAreMadeOncePerAssetSkinAndSize) {
  // A software renderer draws into this surface, so no window is needed. The surface is declared
  // before the renderer, and the renderer before the cache, so that each outlives what uses it.
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
  ASSERT_TRUE(renderer);
  ArtworkCache cache(renderer.get());
  const std::string file = "assets/backgroundcover.svg";
  Artwork a = cache.get(file, "red", 60, 100);
  ASSERT_NE(a.texture, nullptr);
  // The natural size is the SVG's own, not the 60 x 100 asked for.
  EXPECT_EQ(a.naturalWidth, 960);
  EXPECT_EQ(a.naturalHeight, 1704);
  EXPECT_EQ(cache.get(file, "red", 60, 100).texture, a.texture);
  EXPECT_EQ(cache.rasterisations(), 1);
  EXPECT_NE(cache.get(file, "blue", 60, 100).texture, a.texture);
  EXPECT_NE(cache.get(file, "red", 30, 50).texture, a.texture);
  // One for red at 60 x 100, one for blue and one for the smaller size; the repeated request added
  // none.
  EXPECT_EQ(cache.rasterisations(), 3);
  // A plain (not skinned) asset ignores the skin: one texture for all.
  Artwork menu = cache.get("assets/menubut.svg", "red", 20, 20);
  EXPECT_EQ(cache.get("assets/menubut.svg", "gold", 20, 20).texture, menu.texture);
}

}  // namespace
}  // namespace md::sdl
