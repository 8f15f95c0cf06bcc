/*
 * Checks which source makeArtworkPicture draws on: a bundle of packed pictures handed in, a single
 * picture handed in under a name, or the SVG rasterised on the spot. Those stores and the switch
 * for remembering are shared by the whole process, so the fixture resets them around each test.
 * Flat one-colour pictures stand in for stored ones, which makes their pixels differ from the
 * rasterised medallion. The usage counters are read before and after a call, since only their
 * difference says anything about that call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "content/resources.h"
#include "platform/sdl/artwork/artwork_picture.h"
#include "platform/sdl/artwork/kept_pictures.h"
#include "platform/sdl/artwork/palette.h"
#include "platform/sdl/artwork/pixel_pack.h"
#include "platform/sdl/artwork/prerastered.h"
#include "tests/platform/sdl_test_session.h"

namespace md::sdl {
namespace {

constexpr std::string_view kFile = "assets/medallion.svg";

// Compares row by row because each surface may pad its rows to a different pitch, and the padding
// bytes mean nothing. The width in bytes is taken as four per pixel, so this holds for 32-bit
// formats only. Callers must have surfaces to dereference; null is not handled.
bool samePixels(const SDL_Surface& a, const SDL_Surface& b) {
  if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
  for (int y = 0; y < a.h; ++y)
    if (std::memcmp(static_cast<const char*>(a.pixels) + y * a.pitch, static_cast<const char*>(b.pixels) + y * b.pitch,
                    static_cast<std::size_t>(a.w) * 4) != 0)
      return false;
  return true;
}

class KeptPictures : public testkit::SdlTest {
 protected:
  void SetUp() override {
    testkit::SdlTest::SetUp();
    handInKeptPictures("");
    rememberMadePictures(false);
    // Taking empties what has been remembered, so the result is dropped on purpose.
    takeMadePictures();
    svg_ = embeddedResource(std::string(kFile)).value_or("");
    ASSERT_FALSE(svg_.empty());
    ASSERT_TRUE(svgNaturalSize(svg_, nw_, nh_));
    // Multiplying before dividing keeps the half: a natural width of 101 gives 151, where 3 / 2 on
    // its own would be 1. Both sides grow by the same factor, so the shape stays that of the SVG.
    kW = nw_ * 3 / 2;
    kH = nh_ * 3 / 2;
  }
  void TearDown() override {
    handInKeptPictures("");
    handInPicture(prerasteredName(kFile, kW, kH), {});
    rememberMadePictures(false);
    takeMadePictures();
  }
  RasterPicture make(const Palette* palette = nullptr) { return makeArtworkPicture(kFile, svg_, palette, nw_, nh_, kW, kH); }
  // A picture of that size all one colour: what the stage gets shows where it came from.
  static SurfacePtr plain(int w, int h, Uint32 argb) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, argb);
    return s;
  }
  std::string_view svg_;
  int nw_ = 0, nh_ = 0;
  int kW = 0, kH = 0;  // the SVG's own shape, as the stage draws it
};

TEST_F(KeptPictures, WhatTheFirstRunRasterisedTheNextTakesAsItIsAndRasterisesNothing) {
  rememberMadePictures(true);
  RasterPicture fresh = make();
  rememberMadePictures(false);
  ASSERT_TRUE(fresh.surface);
  ASSERT_EQ(fresh.surface->w, kW);
  ASSERT_EQ(fresh.surface->h, kH);
  const std::string bundle = takeMadePictures();
  ASSERT_FALSE(bundle.empty());
  EXPECT_TRUE(takeMadePictures().empty()) << "taken twice";

  handInKeptPictures(bundle);
  const int before = keptPicturesUsed();
  RasterPicture again = make();
  ASSERT_TRUE(again.surface);
  // The counter proves the bundle was used; equal pixels alone would also come from rasterising
  // again.
  EXPECT_EQ(keptPicturesUsed(), before + 1);
  EXPECT_TRUE(samePixels(*again.surface, *fresh.surface));
  EXPECT_EQ(again.opaque, fresh.opaque);

  // A picture taken from what was kept is not kept again; nor is one whose shape is not the
  // size asked (it could never be taken back), nor any when not asked to remember.
  rememberMadePictures(true);
  make();
  EXPECT_TRUE(makeArtworkPicture(kFile, svg_, nullptr, nw_, nh_, kW * 2, kH).surface);
  EXPECT_TRUE(takeMadePictures().empty());
  rememberMadePictures(false);
  // With the bundle gone this make() has to rasterise, so nothing being remembered is down to the
  // switch being off.
  handInKeptPictures("");
  make();
  EXPECT_TRUE(takeMadePictures().empty());
}

TEST_F(KeptPictures, OnlyAWholePictureOfTheSizeAskedIsTaken) {
  const std::string name = prerasteredName(kFile, kW, kH);
  const std::string good = packPixels(*plain(kW, kH, 0xFF123456));
  std::string goodBundle;
  appendToBundle(goodBundle, name, good);
  struct Case {
    const char* what;
    std::string bundle;
    bool taken;
  };
  std::string otherSize, otherName, cut;
  appendToBundle(otherSize, name, packPixels(*plain(kW + 1, kH, 0xFF123456)));
  appendToBundle(otherName, prerasteredName(kFile, kW, kH + 1), good);
  // The bundle entry itself is well formed here and only the packed picture inside it is half
  // missing. The later case that drops nine bytes damages the bundle's own end instead.
  appendToBundle(cut, name, good.substr(0, good.size() / 2));
  const Case cases[] = {
      {"a whole picture of that name and size", goodBundle, true},
      {"one a pixel wider", otherSize, false},
      {"one of another size's name", otherName, false},
      {"a picture cut short", cut, false},
      {"a bundle cut short", goodBundle.substr(0, goodBundle.size() - 9), false},
      {"bytes that are no bundle", std::string(300, '\x7f'), false},
  };
  // Made before any bundle is handed in, so it is the rasterised reference for the refused cases.
  RasterPicture fresh = make();
  ASSERT_TRUE(fresh.surface);
  for (const Case& c : cases) {
    handInKeptPictures(c.bundle);
    const int before = keptPicturesUsed();
    RasterPicture p = make();
    ASSERT_TRUE(p.surface) << c.what;
    EXPECT_EQ(keptPicturesUsed(), before + (c.taken ? 1 : 0)) << c.what;
    // The surface plain() returns lives until the end of this full expression, so the reference to
    // it is still valid during the comparison.
    EXPECT_TRUE(samePixels(*p.surface, c.taken ? *plain(kW, kH, 0xFF123456) : *fresh.surface)) << c.what;
  }
}

TEST_F(KeptPictures, APictureMadeBeforeTheStartIsTakenOnceAtItsSizeAndKeptForTheNext) {
  const std::string name = prerasteredName(kFile, kW, kH);
  RasterPicture fresh = make();
  ASSERT_TRUE(fresh.surface);
  struct Case {
    const char* what;
    int w;
    const char* name;
    bool taken;
  };
  const std::string otherName = prerasteredName(kFile, kW, kH + 1);
  const Case cases[] = {
      {"of that name and size", kW, name.c_str(), true},
      {"a pixel wider", kW + 1, name.c_str(), false},
      {"under another size's name", kW, otherName.c_str(), false},
  };
  for (const Case& c : cases) {
    handInPicture(c.name, {plain(c.w, kH, 0xFF654321), true});
    rememberMadePictures(true);
    // Both counters are watched: no bundle is in force at this point, so the kept count must stay
    // put even when the handed-in picture is taken.
    const int kept = keptPicturesUsed(), handed = handedPicturesUsed();
    RasterPicture p = make();
    ASSERT_TRUE(p.surface) << c.what;
    EXPECT_EQ(handedPicturesUsed(), handed + (c.taken ? 1 : 0)) << c.what;
    EXPECT_EQ(keptPicturesUsed(), kept) << c.what;
    EXPECT_TRUE(samePixels(*p.surface, c.taken ? *plain(kW, kH, 0xFF654321) : *fresh.surface)) << c.what;
    // Taken or rasterised, the picture is kept for the next start as the stage got it.
    handInKeptPictures(takeMadePictures());
    rememberMadePictures(false);
    RasterPicture next = make();
    EXPECT_TRUE(samePixels(*next.surface, *p.surface)) << c.what;
    handInKeptPictures("");
    // A refused picture may still be held under its name, and TearDown clears only the name for kW
    // by kH, not the other size's.
    handInPicture(c.name, {});
  }
  // Taken once: the next asks rasterise.
  handInPicture(name, {plain(kW, kH, 0xFF654321), true});
  // Uses up the picture handed in, so that the call on the next line has to rasterise.
  make();
  EXPECT_TRUE(samePixels(*make().surface, *fresh.surface));
}

// A picture kept or handed in comes with whether it is opaque (which decides how it is
// drawn), for an opaque picture and for one with a single pixel that lets through.
TEST_F(KeptPictures, APictureTakenSaysWhetherItIsOpaque) {
  const std::string name = prerasteredName(kFile, kW, kH);
  for (const bool opaque : {true, false}) {
    auto picture = [&] {
      SurfacePtr s = plain(kW, kH, 0xFF123456);
      // The very last pixel is the one that lets through, so a check that stops early would call
      // the picture opaque. SDL_FillRect writes the value as it is, alpha included, without
      // blending.
      SDL_Rect corner{kW - 1, kH - 1, 1, 1};
      if (!opaque) SDL_FillRect(s.get(), &corner, 0x40123456);
      return s;
    };
    std::string bundle;
    // Only a name and packed pixels go into the bundle, so whether the picture is opaque has to
    // follow from those. For the picture handed in further down, the caller states it.
    appendToBundle(bundle, name, packPixels(*picture()));
    handInKeptPictures(bundle);
    const int kept = keptPicturesUsed();
    RasterPicture fromKept = make();
    EXPECT_EQ(keptPicturesUsed(), kept + 1);
    ASSERT_TRUE(fromKept.surface);
    EXPECT_TRUE(samePixels(*fromKept.surface, *picture()));
    EXPECT_EQ(fromKept.opaque, opaque) << "kept";
    // Emptied so that the picture handed in next is the only stored one that can answer.
    handInKeptPictures("");

    handInPicture(name, {picture(), opaque});
    const int handed = handedPicturesUsed();
    RasterPicture fromPage = make();
    EXPECT_EQ(handedPicturesUsed(), handed + 1);
    ASSERT_TRUE(fromPage.surface);
    EXPECT_EQ(fromPage.opaque, opaque) << "handed in";
  }
}

TEST_F(KeptPictures, PicturesInASkinsColoursAreNeitherRememberedNorTaken) {
  const Palette* red = findPalette("red");
  ASSERT_NE(red, nullptr);
  rememberMadePictures(true);
  RasterPicture skinned = makeArtworkPicture(kFile, svg_, red, nw_, nh_, kW, kH);
  ASSERT_TRUE(skinned.surface);
  EXPECT_TRUE(takeMadePictures().empty());

  std::string bundle;
  // The entry has exactly the file and size asked for below, and the name carries no palette. Only
  // the palette passed to makeArtworkPicture can keep this plain picture from being taken in place
  // of the red one.
  appendToBundle(bundle, prerasteredName(kFile, kW, kH), packPixels(*plain(kW, kH, 0xFF123456)));
  handInKeptPictures(bundle);
  const int before = keptPicturesUsed();
  RasterPicture again = makeArtworkPicture(kFile, svg_, red, nw_, nh_, kW, kH);
  EXPECT_EQ(keptPicturesUsed(), before);
  EXPECT_TRUE(samePixels(*again.surface, *skinned.surface));
}

}  // namespace
}  // namespace md::sdl
