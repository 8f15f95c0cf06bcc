#pragma once
// The share card: a picture of both names, the score and the gauge arrow on its mark, as
// they stand at each arrival at the results screen, and the share of it with the message of
// one copy of the screen.
#include <optional>
#include <string>

#include "app/app.h"
#include "content/content.h"
#include "stage/picture.h"

namespace md {

// How far the card's arrow turns from its drawn direction (the 100 mark) for a score, in
// degrees, positive clockwise.
double arrowDegrees(int score);

// The message shared from the English or the Spanish copy.
std::string shareMessage(const Texts& texts, const std::string& first1, const std::string& first2);

class ShareCard {
 public:
  explicit ShareCard(App& app);
  // Drops the previous card and takes what the next one shows from the state as it stands;
  // it is drawn when first shared, so that the arrival's frame does not wait for it.
  void arrive();
  // arrive(), and the card drawn at once.
  void compose();
  const Picture& image() const { return image_; }
  // Draws the card first if this arrival has not drawn it yet, or again when the painter
  // would now draw it differently (a typeface arrived since).
  void share(Language copy);

 private:
  struct Shown {
    std::string names[2];
    int score = 0;
  };
  void draw(const Shown& shown);

  App& app_;
  Picture image_;
  std::optional<Shown> undrawn_;
  std::optional<Shown> drawn_;  // what image_ shows
  unsigned revision_ = 0;       // the painter's, when image_ was drawn
};

}  // namespace md
