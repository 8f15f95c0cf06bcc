#include "results/share_card.h"

#include <utility>

#include "app/entry_texts.h"
#include "content/template_fill.h"
#include "app/ink.h"

namespace md {
namespace {

constexpr int kBoxWidth = 500, kBoxHeight = 400;
constexpr double kArrowPivotX = 250, kArrowPivotY = 199;

// Each name keeps to its own half of the card, with a gap at the middle, so that two long
// names never run into each other: a name too wide is drawn smaller, down to a size still
// easy to read, and only then cut with "…". Names that fit stand as they always have: person
// 1's lines start at x 15, person 2's end at x 485.
constexpr int kNameMargin = 15, kCentreGap = 20, kSmallestName = 18, kAccentClearance = 3;
constexpr int kNameWidth = kBoxWidth / 2 - kNameMargin - kCentreGap / 2;

TextBox nameBox(Align align, int left) {
  TextBox box{"card", 30, kGoldInk, -8, align, left, 15, kNameWidth, kBoxHeight};
  box.minSize = kSmallestName;
  box.ellipsis = true;
  box.lineClearance = kAccentClearance;
  return box;
}

// The card's three texts, in the card's pixels.
const TextBox kNames1 = nameBox(Align::Left, kNameMargin);
const TextBox kNames2 = nameBox(Align::Right, kBoxWidth - kNameMargin - kNameWidth);
const TextBox kScore{"card", 65, kGoldInk, 0, Align::Center, 15, 320, kBoxWidth, kBoxHeight};

}  // namespace

double arrowDegrees(int score) { return score * 1.8 - 180; }

std::string shareMessage(const Texts& texts, const std::string& first1, const std::string& first2) {
  // The template is split, not the names: a name that itself holds "{2}" goes in unchanged.
  return fillTemplate(texts.ui("share.message"), [&](std::string_view ref) -> std::optional<std::string> {
    if (ref == "1") return first1;
    if (ref == "2") return first2;
    return std::nullopt;
  });
}

ShareCard::ShareCard(App& app) : app_(app) {}

void ShareCard::arrive() {
  image_ = Picture{};
  // A calculation always leaves a score; without one the arrow rests at 0.
  undrawn_ = Shown{{nameLines(app_.state.person[0]), nameLines(app_.state.person[1])},
                   app_.state.result.needlePercent.value_or(0)};
}

void ShareCard::compose() {
  arrive();
  draw(*std::exchange(undrawn_, std::nullopt));
}

void ShareCard::draw(const Shown& shown) {
  Painter* painter = app_.services.painter;
  if (!painter) return;
  revision_ = painter->revision();
  drawn_ = shown;
  Picture card = painter->copyOf("icon");
  if (card.empty()) return;
  painter->drawText(card, shown.names[0], kNames1);
  painter->drawText(card, shown.names[1], kNames2);
  painter->drawText(card, std::to_string(shown.score) + "%", kScore);
  painter->drawTurned(card, "flecha2", arrowDegrees(shown.score), kArrowPivotX, kArrowPivotY);
  image_ = std::move(card);
}

void ShareCard::share(Language copy) {
  app_.playButton();
  ShareSheet& sheet = app_.services.share;
  if (!sheet.isSupported()) return;
  Painter* painter = app_.services.painter;
  if (undrawn_)
    draw(*std::exchange(undrawn_, std::nullopt));
  else if (drawn_ && painter && painter->revision() != revision_)
    draw(Shown(*drawn_));
  const AppState& s = app_.state;
  const std::string message = shareMessage(app_.content().texts(copy),
                                           s.firstName[0].value_or(""), s.firstName[1].value_or(""));
  sheet.share(message, image_, app_.services.config.storeLink);
}

}  // namespace md
