#include <gtest/gtest.h>

#include "platform/sdl/text/font_cache.h"

namespace md::sdl {
namespace {

// No fixture starts the font engine here: the cache must do it itself, and keep it up
// while another part of the app starts and stops it around its own work.
TEST(FontCacheLifetime, FontsOutliveOtherUsersOfTheFontEngine) {
  FontCache fonts;
  TTF_Font* body = fonts.get("body", 30);
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(TTF_Init(), 0);
  TTF_Quit();
  int w = 0, h = 0;
  EXPECT_EQ(TTF_SizeUTF8(body, "Matchdial", &w, &h), 0);
  EXPECT_GT(w, 0);
  // One face per name and size; unknown names fall back to the body face.
  EXPECT_EQ(fonts.get("body", 30), body);
  EXPECT_NE(fonts.get("body", 31), body);
  EXPECT_NE(fonts.get("no-such-face", 30), nullptr);
}

}  // namespace
}  // namespace md::sdl
