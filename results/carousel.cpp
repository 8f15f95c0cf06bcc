/*
 * Turns page numbers into strip positions and a release position back into a page number, keeping
 * no state.
 */
#include "results/carousel.h"

namespace md::carousel {

// Pages 1 to 4 rest at 1440, 480, -480 and -1440.
double restPosition(int page) { return 1440 - 960.0 * (page - 1); }

int nextPage(int page) { return page % kPages + 1; }

int previousPage(int page) { return (page + kPages - 2) % kPages + 1; }

// From page 2, at rest at 480, a release at 700 gives page 1, one at 270 page 3, and one at 280
// stays.
int pageAfterRelease(int page, double x) {
  const double r = restPosition(page);
  if (x > r + kTurnDistance) return previousPage(page);
  if (x < r - kTurnDistance) return nextPage(page);
  return page;
}

}  // namespace md::carousel
