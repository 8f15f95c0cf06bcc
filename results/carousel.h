#pragma once
// The page arithmetic of the results carousel: four pages side by side on one strip whose
// position is the x of page 2's middle; the pages wrap around.
namespace md::carousel {

inline constexpr int kPages = 4;
// A release further than this from the rest position turns the page; exactly this far
// snaps back.
inline constexpr double kTurnDistance = 200;

// The strip position at which page n (1 to 4) is exactly in view.
double restPosition(int page);

int nextPage(int page);      // 4 wraps to 1
int previousPage(int page);  // 1 wraps to 4

// The page a release at strip position x leads to from `page`: one page at most.
int pageAfterRelease(int page, double x);

}  // namespace md::carousel
