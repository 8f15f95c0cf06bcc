// `matchdial card NAME1 NAME2 SCORE OUT.png`: the share card the app would compose for two
// names and a score, written as PNG, for checking the card without running the app.
#include <charconv>
#include <ostream>
#include <string>

#include "headless/headless_commands.h"
#include "platform/sdl/card/card_painter.h"
#include "platform/sdl/render/picture_files.h"
#include "results/share_card.h"
#include "reveal/calculation.h"
#include "testkit/driver.h"
#include "text/utf8.h"

namespace md::cli {

namespace {

constexpr const char* kPrefix = "matchdial card: ";

bool score(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && p == end && out >= 0 && out <= 100;
}

}  // namespace

int runCard(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 4) {
    err << kPrefix << "expected 4 arguments NAME1 NAME2 SCORE OUT.png, got " << args.size() << "\n";
    return 2;
  }
  for (int i = 0; i < 2; ++i)
    if (!isValidUtf8(args[i])) {
      err << kPrefix << "NAME" << i + 1 << " must be valid UTF-8 text\n";
      return 2;
    }
  int value = 0;
  if (!score(args[2], value)) {
    err << kPrefix << "SCORE must be a whole number from 0 to 100\n";
    return 2;
  }
  sdl::CardPainter painter;
  if (!painter.ok()) {
    err << kPrefix << "the card's fonts cannot be opened\n";
    return 1;
  }
  DriverOptions options;
  options.painter = &painter;
  Driver driver(std::move(options), nullptr);
  App& app = driver.app();
  // The app's own path: the names as stored, cleaned, then broken into name lines.
  for (int i = 0; i < 2; ++i) app.state.person[i].name = args[i];
  cleanNames(app.state);
  app.state.result.needlePercent = value;
  ShareCard card(app);
  card.compose();

  std::string png, error;
  if (!sdl::encodePng(card.image(), png, error)) {
    err << kPrefix << error << "\n";
    return 1;
  }
  // Whole or not at all: OUT changes only once the new card is complete on the disk.
  switch (sdl::replaceFile(args[3], png, error)) {
    case sdl::Replaced::Done: break;
    case sdl::Replaced::Refused: err << kPrefix << "OUT " << error << "\n"; return 2;
    case sdl::Replaced::Failed: err << kPrefix << error << "\n"; return 1;
  }
  out << args[3] << "\n";
  return 0;
}

}  // namespace md::cli
