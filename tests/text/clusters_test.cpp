#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/clusters.h"

namespace md {
namespace {

TEST(TextClusters, OneUserPerceivedCharacterEachAsSlicesOfTheText) {
  struct Case {
    const char* text;
    std::vector<std::string> clusters;
  };
  const Case cases[] = {
      {"", {}},
      {"ab", {"a", "b"}},
      {"e\xCC\x81" "a", {"e\xCC\x81", "a"}},               // e + combining acute
      {"a\xCC\x81\xCC\xA7\xCC\x88", {"a\xCC\x81\xCC\xA7\xCC\x88"}},  // three marks on one base
      {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",  // man ZWJ woman ZWJ girl
       {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"}},
      {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD!", {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", "!"}},  // skin tone
      // Flags pair up along the whole text: the walk carries the pairing across clusters.
      {"\xF0\x9F\x87\xAA\xF0\x9F\x87\xB8\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\xF0\x9F\x87\xAA",
       {"\xF0\x9F\x87\xAA\xF0\x9F\x87\xB8", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", "\xF0\x9F\x87\xAA"}},
      {"\r\na", {"\r\n", "a"}},
      // A bad byte is one character of its own, and a mark after it joins it.
      {"\xE2\x82" "a", {"\xE2", "\x82", "a"}},
      {"a\x80\xCC\x81", {"a", "\x80\xCC\x81"}},
  };
  for (const Case& c : cases) {
    const std::string_view text = c.text;
    const std::vector<std::string_view> found = clustersOf(text);
    EXPECT_EQ(std::vector<std::string>(found.begin(), found.end()), c.clusters) << testing::PrintToString(c.text);
    std::size_t at = 0;
    for (std::string_view cluster : found) {
      EXPECT_EQ(cluster.data(), text.data() + at) << "a slice of the text itself, in order";
      at += cluster.size();
    }
  }
}

}  // namespace
}  // namespace md
