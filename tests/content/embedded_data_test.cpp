// The embedded files are the files of the tree, byte for byte, whichever way the build
// embedded them, and a font named twice is carried once.
#include "content/resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace md {
namespace {

std::string sourceFile(std::string_view name) {
  std::ifstream in(std::string(MATCHDIAL_SOURCE_DIR) + "/" + std::string(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EmbeddedData, ContentAndArtworkMatchTheirFilesByteForByte) {
  int compared = 0;
  for (const Resource& r : embeddedResources()) {
    // Fonts come from the system and some files are made by the build: only the tree's own.
    if (!r.name.starts_with("content/") && !r.name.starts_with("assets/")) continue;
    SCOPED_TRACE(std::string(r.name));
    const std::string file = sourceFile(r.name);
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(r.bytes == file);
    // Readers that want a C string find one.
    EXPECT_EQ(r.bytes.data()[r.bytes.size()], '\0');
    ++compared;
  }
  EXPECT_GT(compared, 20);
}

TEST(EmbeddedData, EveryFontIsATrueTypeFileAndTheSerifIsCarriedOnce) {
  for (const char* name : {"fonts/body.ttf", "fonts/body-bold.ttf", "fonts/condensed-bold.ttf", "fonts/display.ttf",
                           "fonts/card.ttf"}) {
    SCOPED_TRACE(name);
    const auto bytes = embeddedResource(name);
    ASSERT_TRUE(bytes);
    ASSERT_GT(bytes->size(), 1000u);
    EXPECT_EQ(bytes->substr(0, 4), std::string_view("\0\1\0\0", 4));
  }
  EXPECT_EQ(embeddedResource("fonts/display.ttf")->data(), embeddedResource("fonts/card.ttf")->data());
}

}  // namespace
}  // namespace md
