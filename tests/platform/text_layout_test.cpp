#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/text/text_layout.h"
#include "text/clusters.h"

namespace md::sdl {
namespace {

// Every character 10 px wide, so widths are easy to reason about.
double tenPerCharacter(std::string_view s) { return 10.0 * static_cast<double>(clustersOf(s).size()); }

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
  for (const Case& c : cases) EXPECT_EQ(clustersOf(c.text).size(), c.count) << c.text;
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

TEST(BreakLines, BreaksAfterHyphensAndTellsWhenAWordIsTooLong) {
  const struct {
    const char* text;
    double width;
    bool keepWords;
    std::vector<std::string> lines;
    bool cut;
  } cases[] = {
      {"featherstone-worthington", 150, false, {"featherstone-", "worthington"}, false},
      {"ab-cd ef", 60, false, {"ab-cd", "ef"}, false},
      {"ab abcdefgh cd", 40, false, {"ab", "abcd", "efgh", "cd"}, true},
      {"ab abcdefgh cd", 40, true, {"ab", "abcdefgh", "cd"}, true},  // a word too long keeps whole
      {"ab cd", 40, false, {"ab", "cd"}, false},
  };
  for (const auto& c : cases) {
    bool cut = !c.cut;
    EXPECT_EQ(strings(breakLines(c.text, true, c.width, 1000, tenPerCharacter, &cut, c.keepWords)), c.lines) << c.text;
    EXPECT_EQ(cut, c.cut) << c.text;
  }
}

TEST(BreakLines, BreaksBetweenIdeographsAndKanaButNeverBeforeWhatMayNotStartALine) {
  const struct {
    const char* text;
    double width;
    std::vector<std::string> lines;
  } cases[] = {
      // Chinese breaks between any two characters, and no word is cut for it.
      {"\u738B\u5C0F\u660E\u738B\u5C0F", 30, {"\u738B\u5C0F\u660E", "\u738B\u5C0F"}},
      // A small kana, the prolonged sound mark and the ideographic full stop stay with the
      // character before them.
      {"\u3055\u304F\u3063\u3089", 20, {"\u3055", "\u304F\u3063", "\u3089"}},
      {"\u30E9\u30FC\u30E1\u30F3\u3002", 30, {"\u30E9\u30FC\u30E1", "\u30F3\u3002"}},
      // Latin next to ideographs breaks on either side of them.
      {"ANA\u738B\u5C0F", 40, {"ANA\u738B", "\u5C0F"}},
      // Korean words break at their blanks, as Latin does.
      {"\uAE40\uBBFC\uC9C0 \uAE40\uBBFC", 40, {"\uAE40\uBBFC\uC9C0", "\uAE40\uBBFC"}},
  };
  for (const auto& c : cases) {
    bool cut = true;
    EXPECT_EQ(strings(breakLines(c.text, true, c.width, 1000, tenPerCharacter, &cut)), c.lines) << c.text;
    EXPECT_FALSE(cut) << c.text;
  }
}

TEST(Ellipsized, KeepsWhatFitsAndMarksWhatIsDropped) {
  // "…" is one character, 10 px like the rest.
  const struct {
    const char* line;
    double width;
    bool moreFollows;
    const char* shown;
  } cases[] = {
      {"rosa", 40, false, "rosa"},
      {"rosalind", 50, false, "rosa\u2026"},
      {"rosa maria", 60, false, "rosa\u2026"},  // no blank before the mark
      {"rosa", 100, true, "rosa\u2026"},        // words below it were dropped
      {"e\xCC\x81" "e\xCC\x81" "e\xCC\x81", 20, false, "e\xCC\x81\u2026"},  // whole characters
  };
  for (const auto& c : cases) EXPECT_EQ(ellipsized(c.line, c.width, tenPerCharacter, c.moreFollows), c.shown) << c.line;
}

TEST(DrawableText, KeepsWhatCanShowWhateverTheTextHolds) {
  std::string marks = "a";
  for (int i = 0; i < 60000; ++i) marks += "\xCC\x81";
  const std::string capped = drawableText(marks + "b");
  EXPECT_EQ(clustersOf(capped).size(), 2u);
  EXPECT_EQ(capped.size(), 1 + 2 * (kMaxClusterCodePoints - 1) + 1);
  EXPECT_EQ(drawableText(std::string(100000, 'x'), 40), std::string(40, 'x'));
  EXPECT_EQ(drawableText("ros\xC3\xA1 e\xCC\x81"), "ros\xC3\xA1 e\xCC\x81");  // short text unchanged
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
