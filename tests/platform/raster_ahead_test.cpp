// Pictures made ahead of need: made on any thread or in slices, they are the very pixels a
// frame would have made itself, and the plan leaves no first look to a frame.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "bench/screen_visits.h"
#include "content/resources.h"
#include "platform/sdl/artwork/artwork_cache.h"
#include "platform/sdl/artwork/artwork_picture.h"
#include "platform/sdl/render/offscreen.h"
#include "platform/sdl/artwork/pixel_pack.h"
#include "platform/sdl/artwork/prerastered.h"
#include "platform/sdl/artwork/raster_ahead.h"
#include "tests/platform/sdl_test_session.h"
#include "tests/platform/tour_frames.h"

namespace md::sdl {
namespace {

class RasterAheadTest : public testkit::SdlTest {};

// The whole tour in each language, frame by frame, with the work ahead done between
// frames: no frame rasterises a picture itself, and every screenshot is the same, byte for
// byte, as a renderer without work ahead draws it.
TEST_F(RasterAheadTest, TheTourDrawsTheSamePixelsAndNoFrameRasterises) {
  for (const char* language : {"en", "es"}) {
    OffscreenRenderer ahead(540, 959), plain(540, 959);
    ASSERT_TRUE(ahead.ok() && plain.ok());
    ahead.stageRenderer().rasteriseAhead(RasterAhead::Mode::Slices);
    int shots = 0;
    std::string why;
    const bool played = playTour(
        language,
        [&](Driver& d) {
          ahead.renderIfChanged(d.app().stage.root());
          while (ahead.stageRenderer().workAhead(1e9)) {
          }
        },
        why,
        [&](Driver& d, const std::string& file) {
          ++shots;
          const Element& root = d.app().stage.root();
          EXPECT_TRUE(samePixels(ahead.render(root), plain.render(root))) << language << " " << file;
        });
    ASSERT_TRUE(played) << why;
    EXPECT_GT(shots, 10);
    // The first frame comes before any time between frames; only it may make its own.
    EXPECT_LE(ahead.stageRenderer().artwork().rasterisations(), 1)
        << language << ": a picture drawn in the tour is missing from the artwork plan";
  }
}

// A picture made ahead goes to the GPU in bands of rows: whether all its bands were sent
// between frames or a frame needs it halfway, its texture holds the pixels of one made at
// once.
TEST_F(RasterAheadTest, APictureSentInBandsHoldsThePixelsOfOneMadeAtOnce) {
  const std::string file = "assets/intro.svg";
  struct Case {
    const char* what;
    int adoptCalls;  // 0: until nothing is left
  };
  for (const Case& c : {Case{"every band sent between frames", 0}, Case{"needed after its first band", 2}}) {
    SCOPED_TRACE(c.what);
    SurfacePtr banded(SDL_CreateRGBSurfaceWithFormat(0, 540, 959, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr once(SDL_CreateRGBSurfaceWithFormat(0, 540, 959, 32, SDL_PIXELFORMAT_ARGB8888));
    RendererPtr bandedRenderer(SDL_CreateSoftwareRenderer(banded.get())), onceRenderer(SDL_CreateSoftwareRenderer(once.get()));
    ASSERT_TRUE(bandedRenderer && onceRenderer) << SDL_GetError();
    ArtworkCache ahead(bandedRenderer.get()), plain(onceRenderer.get());
    RasterAhead raster(RasterAhead::Mode::Slices);
    ahead.rasteriseAhead(&raster);
    ahead.wantAhead(file, "", 540, 959);
    raster.finish();
    if (c.adoptCalls == 0) {
      while (ahead.adoptFinished()) {
      }
      EXPECT_FALSE(ahead.uploading());
    } else {
      for (int i = 0; i < c.adoptCalls; ++i) ASSERT_TRUE(ahead.adoptFinished());
      ASSERT_TRUE(ahead.uploading()) << "the picture went whole: nothing is left to need halfway";
    }
    const Artwork a = ahead.get(file, "", 540, 959), b = plain.get(file, "", 540, 959);
    ASSERT_TRUE(a.texture && b.texture);
    EXPECT_EQ(ahead.rasterisations(), 0) << "the picture made ahead was made again";
    for (auto [renderer, texture] : {std::pair{bandedRenderer.get(), a.texture}, std::pair{onceRenderer.get(), b.texture}}) {
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderFlush(renderer);
    }
    EXPECT_TRUE(samePixels(banded.get(), once.get()));
  }
}

// In a window of another shape the bleed artwork beside the stage is made ahead too: until
// it is, the room shows the backdrops' edges drawn out; once made, the next frame takes it
// without a picture made by the frame, and draws what a renderer without work ahead draws.
TEST_F(RasterAheadTest, BleedArtworkIsMadeAheadAndTheRoomTakesItOnceMade) {
  std::string why;
  std::unique_ptr<Driver> d = bench::driveTo(*bench::findVisit("entry"), DriverOptions{}, why);
  ASSERT_TRUE(d) << why;
  const Element& root = d->app().stage.root();
  for (auto [w, h] : {std::pair{780, 1688}, std::pair{1600, 900}}) {
    OffscreenRenderer ahead(w, h), plain(w, h);
    ASSERT_TRUE(ahead.ok() && plain.ok());
    ahead.stageRenderer().rasteriseAhead(RasterAhead::Mode::Slices);
    ahead.render(root);
    const long made = ahead.stageRenderer().artwork().rasterisations();
    EXPECT_FALSE(samePixels(ahead.surface(), plain.render(root))) << w << " x " << h << ": the art before it is made";
    while (ahead.stageRenderer().workAhead(1e9)) {
    }
    EXPECT_TRUE(ahead.renderIfChanged(root)) << w << " x " << h;
    EXPECT_TRUE(samePixels(ahead.surface(), plain.render(root))) << w << " x " << h;
    EXPECT_EQ(ahead.stageRenderer().artwork().rasterisations(), made) << w << " x " << h;
  }
}

// A worker and slices make the same pixels as a plain call, for pictures made on several
// threads at once.
TEST_F(RasterAheadTest, PicturesMadeAtOnceOnSeveralThreadsMatchOneMadeAlone) {
  std::vector<std::string_view> files = {"assets/dial.svg", "assets/gauge.svg", "assets/name_field.svg", "assets/medallion.svg"};
  std::vector<RasterPicture> alone;
  for (std::string_view f : files) {
    auto bytes = embeddedResource(f);
    ASSERT_TRUE(bytes);
    int w, h;
    ASSERT_TRUE(svgNaturalSize(*bytes, w, h));
    alone.push_back(rasteriseArtwork(*bytes, w, h, w / 2, h / 2));
  }
  for (RasterAhead::Mode mode : {RasterAhead::Mode::Thread, RasterAhead::Mode::Slices}) {
    std::vector<std::unique_ptr<RasterAhead>> workers;
    for (int n = 0; n < 3; ++n) workers.push_back(std::make_unique<RasterAhead>(mode));
    for (auto& w : workers)
      for (std::string_view f : files) {
        auto bytes = embeddedResource(f);
        int nw, nh;
        svgNaturalSize(*bytes, nw, nh);
        w->want({{std::string(f), "", nw / 2, nh / 2}, *bytes, nullptr, nw, nh});
      }
    for (auto& w : workers) w->finish();
    for (auto& w : workers)
      for (std::size_t i = 0; i < files.size(); ++i) {
        auto bytes = embeddedResource(files[i]);
        int nw, nh;
        svgNaturalSize(*bytes, nw, nh);
        std::optional<RasterPicture> p = w->take({std::string(files[i]), "", nw / 2, nh / 2});
        ASSERT_TRUE(p && p->surface) << files[i];
        EXPECT_TRUE(samePixels(p->surface.get(), alone[i].surface.get())) << files[i];
        EXPECT_EQ(p->opaque, alone[i].opaque) << files[i];
      }
  }
}

TEST_F(RasterAheadTest, WhatWasNeverAskedForOrNotBegunIsLeftToTheCaller) {
  RasterAhead slices(RasterAhead::Mode::Slices);
  auto bytes = embeddedResource("assets/dial.svg");
  ASSERT_TRUE(bytes);
  EXPECT_FALSE(slices.take({"assets/dial.svg", "", 10, 10}));
  slices.want({{"assets/dial.svg", "", 10, 10}, *bytes, nullptr, 420, 420});
  EXPECT_TRUE(slices.pending());
  EXPECT_FALSE(slices.take({"assets/dial.svg", "", 10, 10}));  // dropped from the queue
  EXPECT_FALSE(slices.pending());
}

// Made elsewhere (a page's worker): slices hand every job over and make none; what comes
// back is taken as made here; a picture needed before it comes back is the caller's, and
// what came back for it is let go; when the maker breaks off, slices make the rest.
class KeepingMaker : public RasterAhead::Maker {
 public:
  bool post(long ticket, const RasterAhead::Job& job) override {
    if (full) return false;
    posted.emplace_back(ticket, job);
    return true;
  }
  std::vector<std::pair<long, RasterAhead::Job>> posted;
  bool full = false;
};

TEST_F(RasterAheadTest, PicturesMadeElsewhereAreTakenAsMadeHere) {
  const std::string_view files[] = {"assets/dial.svg", "assets/gauge.svg", "assets/medallion.svg"};
  auto job = [](std::string_view f) {
    auto bytes = embeddedResource(f);
    int nw = 0, nh = 0;
    svgNaturalSize(*bytes, nw, nh);
    return RasterAhead::Job{{std::string(f), "", nw / 3, nh / 3}, *bytes, nullptr, nw, nh};
  };
  auto made = [](const RasterAhead::Job& j) {
    return rasteriseArtwork(j.svg, j.naturalWidth, j.naturalHeight, std::get<2>(j.key), std::get<3>(j.key));
  };
  RasterAhead slices(RasterAhead::Mode::Slices);
  KeepingMaker maker;
  slices.makeElsewhere(&maker);
  for (std::string_view f : files) slices.want(job(f));
  slices.runSlice(1e9);
  ASSERT_EQ(maker.posted.size(), 3u);
  EXPECT_FALSE(slices.takeFinished());  // nothing was made here
  EXPECT_TRUE(slices.pending());

  const auto& [ticket0, job0] = maker.posted[0];
  slices.deliver(ticket0, made(job0));
  std::optional<RasterPicture> first = slices.take(job0.key);
  ASSERT_TRUE(first && first->surface);
  EXPECT_TRUE(samePixels(first->surface.get(), made(job0).surface.get()));

  // Needed before it came back: left to the caller, and the late picture is not kept.
  const auto& [ticket1, job1] = maker.posted[1];
  EXPECT_FALSE(slices.take(job1.key));
  slices.deliver(ticket1, made(job1));
  EXPECT_FALSE(slices.takeFinished());

  // The maker breaks off with the third still out: slices make it here.
  const RasterAhead::Key third = maker.posted[2].second.key;
  slices.lostElsewhere();
  EXPECT_TRUE(slices.pending());
  slices.runSlice(1e9);
  std::optional<RasterPicture> last = slices.take(third);
  ASSERT_TRUE(last && last->surface);
  EXPECT_TRUE(samePixels(last->surface.get(), made(job(files[2])).surface.get()));
  EXPECT_FALSE(slices.pending());
}

// Handing a job over has a cost of its own (its text recoloured or cut): a slice with no
// time left hands over one and keeps the rest queued for the next slices, making none here.
TEST_F(RasterAheadTest, ASliceWithNoTimeHandsOverOneJobAndMakesNone) {
  RasterAhead slices(RasterAhead::Mode::Slices);
  KeepingMaker maker;
  slices.makeElsewhere(&maker);
  auto bytes = embeddedResource("assets/dial.svg");
  ASSERT_TRUE(bytes);
  for (int size : {10, 11, 12}) slices.want({{"assets/dial.svg", "", size, size}, *bytes, nullptr, 420, 420});
  for (std::size_t slice = 1; slice <= 3; ++slice) {
    slices.runSlice(0);
    ASSERT_EQ(maker.posted.size(), slice);
    EXPECT_EQ(std::get<2>(maker.posted.back().second.key), 9 + static_cast<int>(slice));
    EXPECT_FALSE(slices.takeFinished());
  }
  slices.runSlice(0);
  EXPECT_EQ(maker.posted.size(), 3u);
  EXPECT_FALSE(slices.takeFinished());
  EXPECT_TRUE(slices.pending());  // all three are out with the maker
}

TEST_F(RasterAheadTest, AMakerThatTakesNoMoreLeavesTheRestToTheSlices) {
  RasterAhead slices(RasterAhead::Mode::Slices);
  KeepingMaker maker;
  maker.full = true;
  slices.makeElsewhere(&maker);
  auto bytes = embeddedResource("assets/dial.svg");
  ASSERT_TRUE(bytes);
  slices.want({{"assets/dial.svg", "", 10, 10}, *bytes, nullptr, 420, 420});
  slices.runSlice(1e9);
  EXPECT_TRUE(maker.posted.empty());
  auto p = slices.take({"assets/dial.svg", "", 10, 10});
  ASSERT_TRUE(p && p->surface);
}

// The pictures embedded at build time are the ones the rasteriser makes at run time.
TEST_F(RasterAheadTest, PicturesRasterisedAtBuildTimeMatchTheRasteriser) {
  auto bundle = embeddedResource(kPrerasteredBundle);
  ASSERT_TRUE(bundle) << "the build embeds no pictures";
  for (const Prerastered& p : kPrerastered) {
    auto bytes = embeddedResource(p.file);
    ASSERT_TRUE(bytes);
    int nw, nh;
    ASSERT_TRUE(svgNaturalSize(*bytes, nw, nh));
    ASSERT_FALSE(findInBundle(*bundle, prerasteredName(p.file, p.width, p.height)).empty()) << p.file;
    RasterPicture embedded = makeArtworkPicture(p.file, *bytes, nullptr, nw, nh, p.width, p.height);
    RasterPicture made = rasteriseArtwork(*bytes, nw, nh, p.width, p.height);
    EXPECT_TRUE(samePixels(embedded.surface.get(), made.surface.get())) << p.file << " " << p.width;
    EXPECT_EQ(embedded.opaque, made.opaque);
  }
}

TEST_F(RasterAheadTest, PackedPixelsComeBackWholeAndDamagedOnesNotAtAll) {
  auto bytes = embeddedResource("assets/medallion.svg");
  ASSERT_TRUE(bytes);
  RasterPicture p = rasteriseArtwork(*bytes, 170, 170, 170, 170);  // transparent corners, soft edges
  ASSERT_TRUE(p.surface);
  const std::string packed = packPixels(*p.surface);
  RasterPicture back = unpackPixels(packed);
  EXPECT_TRUE(samePixels(back.surface.get(), p.surface.get()));
  EXPECT_FALSE(back.opaque);
  EXPECT_LT(packed.size(), static_cast<std::size_t>(170 * 170 * 4));
  struct Damage {
    const char* what;
    std::string bytes;
  };
  std::string wrongMagic = packed;
  wrongMagic[0] = 'X';
  std::string huge = packed;
  huge[7] = '\x7F';  // width beyond any picture
  // A header and then one pixel (a run of the starting black), and how it may be damaged.
  const std::string onePixel = std::string("MDPK\x01\0\0\0\x01\0\0\0", 12) + "\xC0";
  std::string longRun = onePixel, promising = onePixel;
  longRun.back() = '\xC1';  // two pixels
  promising.replace(4, 8, std::string("\0\x40\0\0\0\x40\0\0", 8));  // 16384 x 16384 in one byte
  ASSERT_TRUE(unpackPixels(onePixel).surface);
  const Damage cases[] = {
      {"empty", ""},
      {"header only", packed.substr(0, 12)},
      {"cut short", packed.substr(0, packed.size() / 2)},
      {"one byte short", packed.substr(0, packed.size() - 1)},
      {"trailing bytes", packed + "\x01\x02"},
      {"wrong magic", wrongMagic},
      {"huge width", huge},
      {"a run past the last pixel", longRun},
      {"more pixels than its bytes could hold", promising},
  };
  for (const Damage& c : cases) EXPECT_EQ(unpackPixels(c.bytes).surface, nullptr) << c.what;
}

// The unpacker says whether a picture is opaque, as a scan of its pixels would: one pixel
// that lets through, wherever it is and however it was packed, makes it not.
TEST(PixelPack, APicturesOpacityComesBackWithIt) {
  struct Case {
    const char* what;
    int x, y;  // the pixel given its own colour
    Uint32 argb;
    bool opaque;
  };
  const Case cases[] = {
      {"all opaque", 5, 3, 0xFF102030, true},
      {"one pixel half seen through, last", 39, 29, 0x80FFFFFF, false},
      {"first", 0, 0, 0xFEFFFFFF, false},
      {"breaking a run, wholly clear", 20, 15, 0x00000000, false},
  };
  for (const Case& c : cases) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(s);
    SDL_FillRect(s.get(), nullptr, 0xFF808080);
    SDL_Rect one{c.x, c.y, 1, 1};
    SDL_FillRect(s.get(), &one, c.argb);
    RasterPicture back = unpackPixels(packPixels(*s));
    EXPECT_TRUE(samePixels(back.surface.get(), s.get())) << c.what;
    EXPECT_EQ(back.opaque, c.opaque) << c.what;
    EXPECT_EQ(back.opaque, fullyOpaque(*s)) << c.what;
  }
}

TEST(PrerasteredBundle, FindsEachEntryByNameAndNothingInDamagedBundles) {
  std::string bundle;
  appendToBundle(bundle, "a@1x1", "first");
  appendToBundle(bundle, "b@2x2", "second");
  EXPECT_EQ(findInBundle(bundle, "a@1x1"), "first");
  EXPECT_EQ(findInBundle(bundle, "b@2x2"), "second");
  EXPECT_EQ(findInBundle(bundle, "c@3x3"), "");
  EXPECT_EQ(findInBundle(bundle.substr(0, bundle.size() - 3), "b@2x2"), "");
  EXPECT_EQ(findInBundle("\xFF\xFF\xFF\xFF", "a@1x1"), "");
}

}  // namespace
}  // namespace md::sdl
