/*
 * Draws the stage into offscreen surfaces and checks the result at three levels. The first tests
 * tick a driven app to a screen, render it, and look at pixels, at the number of frames drawn or
 * at the number of pictures rasterised. The next hash a small hand-built tree before and after a
 * change, since an equal hash is what lets a frame be skipped. The last paint single text requests
 * and check the size, line count and surface the painter settles on.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/sdl/render/draw_signature.h"
#include "platform/sdl/render/offscreen.h"
#include "platform/sdl/window/letterbox.h"
#include "platform/sdl/text/text_painter.h"
#include "testkit/driver.h"
#include "tests/platform/sdl_test_session.h"
#include "tests/platform/text_painter_fixture.h"

namespace md::sdl {
namespace {

using testkit::hasColour;
using testkit::PixelCensus;

constexpr int kTicksToMainScreen = 77;

class RenderTest : public testkit::SdlTest {
 protected:
  // The driver must stay declared before the reference below, which is bound to the app it holds.
  Driver driver{DriverOptions{}, nullptr};
  App& app = driver.app();
};

TEST_F(RenderTest, DrawsTheIntroAndTheMainScreenHeadless) {
  OffscreenRenderer shots(960, 1704);
  ASSERT_TRUE(shots.ok()) << shots.error();
  // The ticks add up on one driver: the first pass draws the opening state after 0 ticks, the
  // second draws what stands 77 ticks later.
  for (int ticks : {0, kTicksToMainScreen}) {
    driver.tick(ticks);
    const SDL_Surface* s = shots.render(app.stage.root());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 960);
    EXPECT_EQ(s->h, 1704);
    // Not one flat colour: artwork and text were drawn.
    EXPECT_GT(PixelCensus(s).differentFromFirst, 960L * 1704 / 2) << "after " << ticks << " ticks";
  }
}

TEST_F(RenderTest, TheCoverShowsInTheSkinItIsGiven) {
  OffscreenRenderer shots(480, 852);
  ASSERT_TRUE(shots.ok()) << shots.error();
  driver.tick(kTicksToMainScreen);
  Element* cover = app.stage.find("backgroundcover");
  ASSERT_NE(cover, nullptr);
  // Each skin's main colour is the cover's middle band.
  const std::pair<const char*, std::uint32_t> skins[] = {{"red", 0xC8102E},   {"blue", 0x1F5FBF},
                                                          {"green", 0x1E8449}, {"purple", 0x7A2FA8},
                                                          {"gold", 0xC9A227},  {"black", 0x2A2A2E}};
  // Only the look is written and no tick runs between the renders, so each picture differs from
  // the last by the skin alone.
  for (auto [skin, main] : skins) {
    cover->look = skin;
    const SDL_Surface* s = shots.render(app.stage.root());
    EXPECT_TRUE(hasColour(s, main, 6)) << skin;
  }
}

TEST_F(RenderTest, AWindowOfAnotherShapeGetsTheStageFittedAndTheBackdropBledBesideIt) {
  OffscreenRenderer wide(900, 900);
  ASSERT_TRUE(wide.ok()) << wide.error();
  const SDL_Surface* s = wide.render(app.stage.root());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 900);
  EXPECT_EQ(s->h, 900);
  // Beside the stage each row carries the backdrop on, never black, from the stage's edge
  // without a seam; the stage between is drawn.
  const PixelSpan stage = wholePixels(fitStage(900, 900, kStageWidth, kStageHeight));
  // More than 20 columns beside the stage keep the samples at column 10 and at the stage's edge
  // apart, so both the far and the near part of the bleed are tested.
  ASSERT_GT(stage.left, 20);
  const auto* pixels = static_cast<const Uint32*>(s->pixels);
  // The pitch counts bytes and a pixel takes four, so this is the index of the first pixel of row
  // 450: with a pitch of 3600 it is 405000.
  const int row = 450 * s->pitch / 4;
  // The largest difference in any one colour channel, alpha left out. For 0x102030 against
  // 0x10282C the channels differ by 0, 8 and 4, so the gap is 8, just within the limit used below.
  const auto gap = [&](int a, int b) {
    int most = 0;
    for (int shift : {0, 8, 16})
      most = std::max(most, std::abs(int(pixels[row + a] >> shift & 0xFF) - int(pixels[row + b] >> shift & 0xFF)));
    return most;
  };
  // The right end of the span is exclusive: stage.right is already the first column beside the
  // stage, and stage.right - 1 the last one in it.
  for (int x : {10, stage.left - 1, stage.right, stage.right + 10}) EXPECT_NE(pixels[row + x] & 0xFFFFFF, 0u) << x;
  EXPECT_LE(gap(stage.left - 1, stage.left), 8);
  EXPECT_LE(gap(stage.right, stage.right - 1), 8);
  EXPECT_NE(pixels[row + 450] & 0xFFFFFF, 0u);
}

TEST_F(RenderTest, AnIdleScreenDrawsNoFrames) {
  OffscreenRenderer screen(540, 959);
  ASSERT_TRUE(screen.ok()) << screen.error();
  driver.tick(kTicksToMainScreen);
  EXPECT_TRUE(screen.renderIfChanged(app.stage.root()));
  const long after = screen.stageRenderer().frames();
  // The app goes on ticking while nothing visible changes; the frame count, not the return value,
  // shows that none of the 300 calls drew.
  for (int i = 0; i < 300; ++i) {
    driver.tick();
    screen.renderIfChanged(app.stage.root());
  }
  EXPECT_EQ(screen.stageRenderer().frames(), after);
  // Something that shows changes: the next frame is drawn.
  app.stage.find("menubut")->x += 5;
  EXPECT_TRUE(screen.renderIfChanged(app.stage.root()));
  // The moved button was drawn by the call before, so the same tree asks for no second frame.
  EXPECT_FALSE(screen.renderIfChanged(app.stage.root()));
  // So do the ads.
  DesktopAds ads{DesktopAds::Show::TestPlaceholders, nullptr};
  ads.loadBanner();
  ads.deliverPending();
  ads.setBannerX(53.5);
  Overlay* const overlays[] = {&ads};
  // The stage is unchanged since the last call, so only the overlay can be the reason for this
  // frame.
  EXPECT_TRUE(screen.renderIfChanged(app.stage.root(), overlays));
}

TEST_F(RenderTest, ArtworkIsRasterisedOnlyWhenFirstNeeded) {
  OffscreenRenderer screen(540, 959);
  ASSERT_TRUE(screen.ok()) << screen.error();
  driver.tick(kTicksToMainScreen);
  screen.render(app.stage.root());
  const long made = screen.stageRenderer().artwork().rasterisations();
  EXPECT_GT(made, 0);
  // A plain render draws whether or not anything changed, so these five frames do need the
  // artwork, and an unchanged count means it came from the cache.
  for (int i = 0; i < 5; ++i) screen.render(app.stage.root());
  EXPECT_EQ(screen.stageRenderer().artwork().rasterisations(), made);
}

// The draw signature, on a small stage of its own.
class Signature : public ::testing::Test {
 protected:
  Signature() {
    Element& layer = root.add("layer");
    box = &layer.add("box");
    box->artwork = "menubut";
    box->width = box->height = 100;
    label = &layer.add("label");
    label->hasText = true;
    label->text = "hello";
    hint = &layer.add("hint");
    hint->artwork = "hint_ring";
    hint->clip = Clip{{{"off", 1}, {"on", 30}}, "off"};
    // With this set the hint is drawn only while its clip plays, which the tests below use to
    // switch it in and out of the signature.
    hint->clip->hiddenAtRest = true;
  }
  // Starts a fresh hash on each call, so two values differ only if the tree does.
  std::uint64_t now() const {
    SignatureHash h;
    addDrawList(h, root);
    return h.value();
  }
  Element root{"stage"};
  // These point at elements that live in the tree under root; the fixture does not own them
  // separately.
  Element* box;
  Element* label;
  Element* hint;
};

TEST_F(Signature, ChangesWithEverythingThatShows) {
  const std::function<void()> changes[] = {
      [&] { box->x += 1; },
      [&] { box->setRotation(10); },
      [&] { box->opacity = 0.5; },
      [&] { box->look = "on"; },
      [&] { box->palette = "blue"; },
      [&] { box->width = 120; },
      [&] { label->text = "hello!"; },
      [&] { label->style.color = 0x000000; },
      [&] { label->style.letterSpacing = 3; },
      [&] { label->composition = "ka"; },
      [&] { label->focused = true; },
      [&] { box->visible = false; },
      [&] { root.children()[0]->x = 4; },  // a parent moves its children
      [&] { label->add("child").hasText = true; },
      [&] { hint->clip->playing = true; },
  };
  // The changes pile up and are not undone, so their order matters: the box is hidden only after
  // its own changes, since nothing done to it later would count. Moving the layer after that still
  // shows through the label, and the hint first appears when its clip plays.
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    std::uint64_t before = now();
    changes[i]();
    EXPECT_NE(now(), before) << "change " << i;
  }
}

TEST_F(Signature, IgnoresWhatCannotShow) {
  box->visible = false;
  hint->clip->playing = false;
  // Taken after the box is hidden and the hint put to rest, so the edits that follow touch only
  // what is not drawn, or, with the input filter, what has no look.
  std::uint64_t before = now();
  box->x += 50;
  box->look = "on";
  hint->x += 50;  // a hint at rest is not drawn
  label->inputFilter = [](std::string_view s) { return std::string(s); };
  EXPECT_EQ(now(), before);
}

TEST_F(Signature, APlayingHintChangesEveryFrame) {
  hint->clip->playing = true;
  hint->clip->segment = 1;
  // Playing and segment are set before the first hash, leaving the frame number as the only
  // difference.
  std::uint64_t before = now();
  hint->clip->frame = 1;
  EXPECT_NE(now(), before);
}

// Text painting: what the painter settles on, not the pixels.
class TextPaint : public testkit::TextPainterTest {};

TEST_F(TextPaint, TheBodyFaceHasTheZodiacSigns) {
  TTF_Font* body = fonts.get("body", 40);
  ASSERT_NE(body, nullptr);
  for (Uint32 sign = 0x2648; sign <= 0x2653; ++sign) EXPECT_TRUE(TTF_GlyphIsProvided32(body, sign)) << std::hex << sign;
  TextRequest r;
  // The same twelve signs in UTF-8: E2 99 88 is U+2648 and E2 99 93 is U+2653. Having the glyphs
  // in the face is checked above, getting them painted here.
  r.text = "\xE2\x99\x88\xE2\x99\x89\xE2\x99\x8A\xE2\x99\x8B\xE2\x99\x8C\xE2\x99\x8D"
           "\xE2\x99\x8E\xE2\x99\x8F\xE2\x99\x90\xE2\x99\x91\xE2\x99\x92\xE2\x99\x93";
  r.boxWidth = 900;
  r.boxHeight = 80;
  PaintedText p = painter->paintSurface(r, 1.0);
  ASSERT_TRUE(p.surface);
  EXPECT_GT(PixelCensus(p.surface.get()).opaque, 500);
}

TEST_F(TextPaint, EveryFaceOpensFromTheBinary) {
  for (const char* face : {"body", "body-bold", "condensed-bold", "display", "card"}) {
    TextRequest r;
    r.text = "Matchdial";
    r.style.font = face;
    PaintedText p = painter->paintSurface(r, 1.0);
    ASSERT_TRUE(p.surface) << face;
    EXPECT_GT(PixelCensus(p.surface.get()).opaque, 100) << face;
  }
}

TEST_F(TextPaint, WrapsAndShrinksToFitTheBox) {
  TextRequest r;
  r.text = "one two three four five six seven eight nine ten eleven twelve";
  r.style.size = 40;
  r.style.wrap = true;
  r.boxWidth = 300;
  r.boxHeight = 400;
  PaintedText big = painter->paintSurface(r, 1.0);
  EXPECT_EQ(big.fontPixels, 40);
  EXPECT_GT(big.lines, 2u);
  // Too little room: the size steps down until the lines fit, never below the minimum.
  r.boxHeight = 100;
  r.style.minSize = 10;
  PaintedText small = painter->paintSurface(r, 1.0);
  EXPECT_LT(small.fontPixels, 40);
  EXPECT_GE(small.fontPixels, 10);
  // The summed line heights may pass the box by 10 pixels: four lines of 27 make 108 and are
  // accepted, five make 135 and are not.
  EXPECT_LE(static_cast<int>(small.lines) * TTF_FontLineSkip(fonts.get("body", small.fontPixels)), 100 + 10);
  r.style.minSize = 30;
  EXPECT_EQ(painter->paintSurface(r, 1.0).fontPixels, 30);
  // At half scale the sizes are in window pixels.
  r.style.minSize = 0;
  // The height goes back to 400 so that nothing shrinks and only the scale acts: 40 becomes 20,
  // and the box width of 300 becomes 150.
  r.boxHeight = 400;
  EXPECT_EQ(painter->paintSurface(r, 0.5).fontPixels, 20);
  EXPECT_EQ(painter->paintSurface(r, 0.5).surface->w, 150);
}

TEST_F(TextPaint, AHugeInputStaysTheSizeOfItsBox) {
  std::string huge;
  // One unbroken word of 100,000 letters, with wrapping left unset: the surface must follow the
  // box, not the text, whose full width would be far beyond it.
  for (int i = 0; i < 100'000; ++i) huge += static_cast<char>('A' + i % 26);
  TextRequest r;
  r.text = huge;
  r.caret = true;
  r.showEnd = true;
  r.boxWidth = 800;
  r.boxHeight = 96;
  PaintedText p = painter->paintSurface(r, 1.0);
  ASSERT_TRUE(p.surface);
  EXPECT_EQ(p.surface->w, 800);
  EXPECT_EQ(p.surface->h, 96);
  EXPECT_EQ(p.lines, 1u);
  EXPECT_GT(PixelCensus(p.surface.get()).opaque, 1000);
}

TEST_F(TextPaint, AnEmptyFocusedInputStillShowsItsCaret) {
  TextRequest r;
  r.caret = true;
  r.boxWidth = 200;
  r.boxHeight = 60;
  PaintedText p = painter->paintSurface(r, 1.0);
  ASSERT_TRUE(p.surface);
  EXPECT_GT(PixelCensus(p.surface.get()).opaque, 20);
  r.caret = false;
  // With neither text nor caret there is nothing to paint and the surface is null, so callers have
  // to check it before use.
  EXPECT_FALSE(painter->paintSurface(r, 1.0).surface);
}

}  // namespace
}  // namespace md::sdl
