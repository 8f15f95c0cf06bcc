#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/text_layout.h"

namespace md::sdl {
namespace {

// Every character 10 px wide, so widths are easy to reason about.
double tenPerCharacter(std::string_view s) { return 10.0 * static_cast<double>(clusters(s).size()); }

std::vector<std::string> strings(const std::vector<std::string_view>& v) { return {v.begin(), v.end()}; }

TEST(Clusters, KeepCombiningMarksFlagsAndJoinedEmojiWhole) {
  struct Case {
    const char* text;
    std::size_t count;
  } cases[] = {
      {"abc", 3},
      {"e\xCC\x81" "a", 2},                                  // e + combining acute, a
      {"\xF0\x9F\x87\xAA\xF0\x9F\x87\xB8!", 2},                // regional indicators E S, !
      {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", 1},    // woman ZWJ laptop
      {"\xE2\x99\x88\xE2\x99\x93", 2},                        // Aries, Pisces
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(clusters(c.text).size(), c.count) << c.text;
}

struct WrapCase {
  const char* text;
  bool wrap;
  double width;
  std::vector<std::string> lines;
};

TEST(BreakLines, BreaksAtNewlinesAndWrapsAtBlanksToTheWidth) {
  const WrapCase cases[] = {
      {"one line", false, 30, {"one line"}},  // no wrap: only newlines break
      {"a\nb\n\nc", false, 100, {"a", "b", "", "c"}},
      {"the quick brown fox", true, 100, {"the quick", "brown fox"}},
      {"the quick brown fox", true, 90, {"the quick", "brown fox"}},
      {"the quick brown fox", true, 80, {"the", "quick", "brown", "fox"}},
      {"  spaced   out  ", true, 1000, {"spaced   out"}},
      {"abcdefghij", true, 40, {"abcd", "efgh", "ij"}},  // a word wider than the line is cut
      {"ab abcdefgh cd", true, 40, {"ab", "abcd", "efgh", "cd"}},
      {"para one\npara two", true, 50, {"para", "one", "para", "two"}},
      {"", true, 50, {""}},
  };
  for (const WrapCase& c : cases)
    EXPECT_EQ(strings(breakLines(c.text, c.wrap, c.width, 1000, tenPerCharacter)), c.lines)
        << '"' << c.text << "\" at " << c.width;
}

TEST(BreakLines, StopsSoonAfterTheLinesThatCanShow) {
  std::string huge(100'000, 'x');
  int measured = 0;
  Measure counting = [&](std::string_view s) {
    ++measured;
    return tenPerCharacter(s);
  };
  std::vector<std::string_view> lines = breakLines(huge, true, 200, 3, counting);
  EXPECT_EQ(lines.size(), 4u);  // one more than can show says "it overflows"
  EXPECT_LT(measured, 200);
}

TEST(VisibleParts, AHugeLineIsMeasuredOnlyAsFarAsItCanShow) {
  std::string huge;
  for (int i = 0; i < 100'000; ++i) huge += static_cast<char>('a' + i % 26);
  int measured = 0;
  Measure counting = [&](std::string_view s) {
    ++measured;
    return tenPerCharacter(s);
  };
  std::size_t tail = visibleTailStart(huge, 300, counting);
  EXPECT_EQ(huge.size() - tail, 30u);
  EXPECT_LE(measured, 300);
  measured = 0;
  EXPECT_EQ(visibleHeadLength(huge, 300, counting), 30u);
  EXPECT_LE(measured, 300);
}

TEST(VisibleParts, KeepWholeCharactersAndShortLines) {
  // "é" written as e + combining acute stays in one piece at the cut.
  std::string text = "xxe\xCC\x81" "yy";
  EXPECT_EQ(text.substr(visibleTailStart(text, 30, tenPerCharacter)), "e\xCC\x81" "yy");
  EXPECT_EQ(text.substr(0, visibleHeadLength(text, 30, tenPerCharacter)), "xxe\xCC\x81");
  EXPECT_EQ(visibleTailStart("short", 300, tenPerCharacter), 0u);
  EXPECT_EQ(visibleHeadLength("short", 300, tenPerCharacter), 5u);
}

}  // namespace
}  // namespace md::sdl
