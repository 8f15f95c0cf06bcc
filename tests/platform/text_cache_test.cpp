// The text cache hands back the picture of exactly the request asked for: a request that
// differs in any one field gets its own, an equal one the kept picture, and a frame that
// does not use a text lets it go.
#include "platform/sdl/text/text_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/platform/text_painter_fixture.h"

namespace md::sdl::testkit {
namespace {

// The request the tests vary. Fields not set here keep their defaults, and each change below must
// move its field away from the value it has here.
TextRequest base() {
  TextRequest r;
  r.text = "Ana";
  r.boxWidth = 300;
  r.boxHeight = 80;
  return r;
}

struct Change {
  const char* field;
  std::function<void(TextRequest&)> apply;
};

// One row per field, each changing that field alone, such as boxWidth from 300 to 301. A field
// added to the request needs a row here, or a cache that ignores it would still pass.
const std::vector<Change> kChanges = {
    {"text", [](TextRequest& r) { r.text = "Ane"; }},
    {"compositionStart", [](TextRequest& r) { r.compositionStart = 1; }},
    {"font", [](TextRequest& r) { r.style.font = "body-bold"; }},
    {"size", [](TextRequest& r) { r.style.size = 41; }},
    {"color", [](TextRequest& r) { r.style.color = 0x102030; }},
    {"letterSpacing", [](TextRequest& r) { r.style.letterSpacing = 1; }},
    {"lineSpacing", [](TextRequest& r) { r.style.lineSpacing = 2; }},
    {"align", [](TextRequest& r) { r.style.align = Align::Right; }},
    {"wrap", [](TextRequest& r) { r.style.wrap = true; }},
    {"minSize", [](TextRequest& r) { r.style.minSize = 20; }},
    {"ellipsis", [](TextRequest& r) { r.style.ellipsis = true; }},
    {"lineClearance", [](TextRequest& r) { r.style.lineClearance = 3; }},
    {"boxWidth", [](TextRequest& r) { r.boxWidth = 301; }},
    {"boxHeight", [](TextRequest& r) { r.boxHeight = 81; }},
    {"caret", [](TextRequest& r) { r.caret = true; }},
    {"showEnd", [](TextRequest& r) { r.showEnd = true; }},
};

using TextCacheTest = TextPainterTest;

TEST_F(TextCacheTest, EveryFieldOfTheRequestTellsTwoTextsApart) {
  TextCache cache(*painter);
  cache.beginFrame(1);
  // The reference is held across all the later calls to get, so the test relies on entries staying
  // where they are while the cache grows.
  const TextCache::Entry& first = cache.get(base(), 1.0);
  for (const Change& c : kChanges) {
    SCOPED_TRACE(c.field);
    TextRequest changed = base();
    c.apply(changed);
    EXPECT_NE(textHash(changed, 1.0), textHash(base(), 1.0));
    EXPECT_NE(&cache.get(changed, 1.0), &first);
  }
  // The scale is not part of the request but counts too: the same text at 2.0 is another picture
  // than at 1.0.
  EXPECT_NE(textHash(base(), 2.0), textHash(base(), 1.0));
  EXPECT_NE(&cache.get(base(), 2.0), &first);
}

TEST_F(TextCacheTest, AnEqualRequestGetsTheKeptPictureEvenFromAnotherString) {
  TextCache cache(*painter);
  cache.beginFrame(1);
  const TextCache::Entry& first = cache.get(base(), 1.0);
  // A separate string with the same letters, so a match by address instead of by content would
  // fail.
  const std::string copy = "Ana";
  TextRequest same = base();
  same.text = copy;
  EXPECT_EQ(&cache.get(same, 1.0), &first);
  EXPECT_EQ(first.hash, textHash(base(), 1.0));
}

TEST_F(TextCacheTest, AFrameWithoutATextLetsItGoAndOneWithItKeepsIt) {
  TextCache cache(*painter);
  cache.beginFrame(1);
  // The texture's address stands for the picture: finding it again in frame 3 shows that the text
  // was kept and not painted anew.
  const SDL_Texture* kept = cache.get(base(), 1.0).image.texture.get();
  ASSERT_NE(kept, nullptr);
  TextRequest other = base();
  other.text = "Luis";
  cache.get(other, 1.0);
  cache.forgetUnused();

  // Frame 2 asks for "Ana" alone, so "Luis" goes and one entry is left.
  cache.beginFrame(2);
  cache.keepOrLater(base(), 1.0, false);  // off the stage this frame, still wanted
  cache.forgetUnused();
  EXPECT_EQ(cache.size(), 1u);
  cache.beginFrame(3);
  EXPECT_EQ(cache.get(base(), 1.0).image.texture.get(), kept);
}

TEST_F(TextCacheTest, TextKeptForLaterIsPaintedBetweenFramesOnlyWhileTimeIsLeft) {
  TextCache cache(*painter);
  cache.beginFrame(1);
  const std::vector<std::string> names = {"Ana", "Luis", "Marta"};
  for (const std::string& n : names) {
    TextRequest r = base();
    r.text = n;
    cache.keepOrLater(r, 1.0, true);
    cache.keepOrLater(r, 1.0, true);  // asked twice, painted once
  }
  // The callback says yes twice and then no. With three different texts waiting, at least one must
  // be left over, which the second call, with no limit, then paints.
  int allowed = 2;
  cache.paintLater([&] { return allowed-- > 0; });
  EXPECT_TRUE(cache.hasLater());
  cache.paintLater([] { return true; });
  EXPECT_FALSE(cache.hasLater());
  for (const std::string& n : names) {
    TextRequest r = base();
    r.text = n;
    // Still frame 1, so an entry painted between frames must carry that frame's number.
    const TextCache::Entry& e = cache.get(r, 1.0);
    EXPECT_NE(e.image.texture, nullptr) << n;
    EXPECT_EQ(e.usedInFrame, 1) << n;
  }
  cache.beginFrame(2);
  EXPECT_FALSE(cache.hasLater());  // a new frame asks afresh
}

}  // namespace
}  // namespace md::sdl::testkit
