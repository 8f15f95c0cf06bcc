// The page marks follow the page counter of the copy on screen, and each side area shows
// the number of the page a tap on it brings, however the page was turned.
#include <gtest/gtest.h>

#include <string>

#include "tests/results/results_fixture.h"

namespace md::testing {
namespace {

// The lit mark's page, or 0 when not exactly one is lit.
int litMark(ResultsApp& a) {
  int lit = 0, count = 0;
  for (int n = 1; n <= 4; ++n)
    if (a.el("pagemark" + std::to_string(n)).look == "on") lit = n, ++count;
  return count == 1 ? lit : 0;
}

TEST(PageMarks, FollowThePageAndTheSideAreasNameThePagesTheyBring) {
  for (const char* lang : {"en", "es"}) {
    SCOPED_TRACE(lang);
    ResultsApp a(lang);
    const auto leftNumber = [&] { return a.el("lateralizquierdo" + a.sfx() + ".pagenumber").text; };
    const auto rightNumber = [&] { return a.el("lateralderecho" + a.sfx() + ".pagenumber").text; };
    EXPECT_EQ(litMark(a), 2);
    EXPECT_EQ(leftNumber(), "3");
    EXPECT_EQ(rightNumber(), "1");
    a.tapLeft();
    EXPECT_EQ(a.page(), 3);
    EXPECT_EQ(litMark(a), 3);
    a.tapLeft();
    EXPECT_EQ(litMark(a), 4);
    EXPECT_EQ(leftNumber(), "1") << "after page 4 comes page 1";
    EXPECT_EQ(rightNumber(), "3");
    a.drag(-400);  // a swipe to the left brings the next page too
    EXPECT_EQ(a.page(), 1);
    EXPECT_EQ(litMark(a), 1);
    EXPECT_EQ(rightNumber(), "4");
    a.tapRight();
    EXPECT_EQ(litMark(a), a.page());
    a.drag(60);  // too short to turn: nothing changes
    EXPECT_EQ(litMark(a), a.page());
  }
}

}  // namespace
}  // namespace md::testing
