// A face handed in while the app runs replaces the embedded one of its name: fonts open
// from it afresh, and text already drawn with the old face is drawn again.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "content/resources.h"
#include "platform/sdl/render/offscreen.h"
#include "platform/sdl/text/font_cache.h"
#include "platform/sdl/text/font_faces.h"
#include "stage/element.h"
#include "tests/platform/sdl_test_session.h"

namespace md::sdl {
namespace {

// A name no embedded face has, so that replacing it touches nothing else in this process.
constexpr const char* kLate = "late-face-under-test";

std::string embedded(const char* name) { return std::string(*embeddedResource(name)); }

std::string familyOf(FontCache& fonts) {
  TTF_Font* f = fonts.get(kLate, 30);
  if (!f) return "none";
  return std::string(TTF_FontFaceFamilyName(f)) + " " + TTF_FontFaceStyleName(f);
}

class FontFaces : public testkit::SdlTest {};

TEST_F(FontFaces, AFaceHandedInReplacesTheOneOfItsNameForEveryCache) {
  struct Step {
    const char* handedIn;  // embedded file handed in under kLate, or none
    const char* family;    // what a font of that name then is
  };
  const Step steps[] = {
      {nullptr, "DejaVu Sans Book"},  // no such face: the body face stands in
      {"fonts/display.ttf", "DejaVu Serif Bold"},
      {"fonts/condensed-bold.ttf", "DejaVu Sans Condensed Bold"},
  };
  FontCache before;  // opened before any face was handed in
  EXPECT_EQ(familyOf(before), steps[0].family);
  for (const Step& s : steps) {
    const unsigned generation = faceGeneration();
    if (s.handedIn) replaceFace(kLate, embedded(s.handedIn));
    EXPECT_EQ(faceGeneration(), generation + (s.handedIn ? 1 : 0));
    FontCache fresh;
    EXPECT_EQ(familyOf(fresh), s.family) << (s.handedIn ? s.handedIn : "none");
    EXPECT_EQ(familyOf(before), s.family) << "a cache opened earlier keeps the old face";
  }
}

bool samePicture(const SDL_Surface* a, const SDL_Surface* b) {
  if (!a || !b) return a == b;
  if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch, static_cast<const char*>(b->pixels) + y * b->pitch,
                    static_cast<std::size_t>(a->w) * a->format->BytesPerPixel) != 0)
      return false;
  return true;
}

// Widths and pictures of characters are remembered per name, size and text (and colour):
// each one asked, at any size and again, is what the font engine makes of it with the face
// the name has at that moment.
TEST_F(FontFaces, RememberedWidthsAndCharactersAreTheFontEnginesForTheFaceInForce) {
  constexpr const char* kMeasured = "late-face-measured";
  const char* const handedIn[] = {nullptr, "fonts/display.ttf", "fonts/condensed-bold.ttf"};
  const char* const runs[] = {"MATCHDIAL", "", "a", "MATCHDIAL", "Wi fi, AV", "\u00e9t\u00e9", "a"};
  const char* const characters[] = {"M", "%", "7", "\u00e9", "M"};
  const SDL_Color colours[] = {{255, 255, 255, 255}, {200, 16, 46, 255}, {255, 255, 255, 255}};
  FontCache fonts;
  for (const char* file : handedIn) {
    if (file) replaceFace(kMeasured, embedded(file));
    FontCache fresh;
    const char* face = file ? file : "none";
    for (int px : {12, 40, 40, 97}) {
      for (const char* run : runs) {
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(fresh.get(kMeasured, px), run, &w, &h), 0);
        EXPECT_EQ(fonts.plainWidth(kMeasured, px, run), w) << face << " " << px << " '" << run << "'";
      }
      for (const char* c : characters)
        for (const SDL_Color& colour : colours) {
          SurfacePtr made(TTF_RenderUTF8_Blended(fresh.get(kMeasured, px), c, colour));
          EXPECT_TRUE(samePicture(fonts.character(kMeasured, px, c, colour), made.get()))
              << face << " " << px << " '" << c << "' " << int(colour.g);
        }
    }
  }
}

TEST_F(FontFaces, TextDrawnWithAReplacedFaceIsDrawnAgain) {
  OffscreenRenderer screen(480, 852);
  ASSERT_TRUE(screen.ok()) << screen.error();
  Element root{"stage"};
  Element& label = root.add("label");
  label.x = 480;
  label.y = 852;
  label.width = 900;
  label.height = 300;
  label.hasText = true;
  label.text = "MATCHDIAL";
  label.style.font = kLate;
  label.style.size = 120;
  auto pixels = [&] {
    const SDL_Surface* s = screen.surface();
    const auto* p = static_cast<const unsigned char*>(s->pixels);
    return std::vector<unsigned char>(p, p + static_cast<std::size_t>(s->pitch) * s->h);
  };
  ASSERT_TRUE(screen.renderIfChanged(root));
  const std::vector<unsigned char> before = pixels();
  EXPECT_FALSE(screen.renderIfChanged(root)) << "nothing changed yet";
  replaceFace(kLate, embedded("fonts/display.ttf"));
  ASSERT_TRUE(screen.renderIfChanged(root)) << "the text stayed as the old face drew it";
  EXPECT_NE(pixels(), before);
  EXPECT_FALSE(screen.renderIfChanged(root));
}

}  // namespace
}  // namespace md::sdl
