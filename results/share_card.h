#pragma once
// The share card: a picture of both names, the score and the gauge arrow on its mark,
// composed at each arrival at the results screen, and the share of it with the message of
// one copy of the screen.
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
  // Drops the previous card and draws a new one from the state as it stands.
  void compose();
  const Picture& image() const { return image_; }
  void share(bool spanishCopy);

 private:
  App& app_;
  Picture image_;
};

}  // namespace md
