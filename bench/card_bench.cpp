// Composing the share card (at the first share after an arrival on the results) against encoding a picture of
// the card's size as PNG, the least any share of it costs.
#include <string>

#include "bench/rows.h"
#include "platform/sdl/card/card_painter.h"
#include "platform/desktop/desktop_share.h"
#include "results/share_card.h"
#include "reveal/calculation.h"
#include "testkit/driver.h"

namespace md::bench {
namespace {

// The card of two people as the calculation leaves them, its painter's caches warm.
struct CardBench {
  explicit CardBench(const std::string& name1 = "ANA LOPEZ", const std::string& name2 = "JUAN PEREZ") {
    DriverOptions options;
    options.painter = &painter;
    driver = std::make_unique<Driver>(std::move(options), nullptr);
    App& app = driver->app();
    app.state.person[0].name = name1;
    app.state.person[1].name = name2;
    cleanNames(app.state);
    app.state.result.needlePercent = 72;
    card = std::make_unique<ShareCard>(app);
    card->compose();
  }
  sdl::CardPainter painter;
  std::unique_ptr<Driver> driver;
  std::unique_ptr<ShareCard> card;
};

bool usable(benchmark::State& state, CardBench& b) {
  if (b.painter.ok() && !b.card->image().empty()) return true;
  state.SkipWithError("the card cannot be drawn here");
  return false;
}

void compose(benchmark::State& state) {
  CardBench b;
  if (!usable(state, b)) return;
  for (auto _ : state) {
    b.card->compose();
    benchmark::DoNotOptimize(b.card->image().rgba.data());
  }
}

// Names far longer than the card shows: 100,000 letters, and a letter under 60,000 marks.
void composeHugeNames(benchmark::State& state) {
  std::string marks = "A";
  for (int i = 0; i < 60000; ++i) marks += "\xCC\x81";
  CardBench b("ANA " + std::string(100000, 'M'), "JUAN " + marks);
  if (!usable(state, b)) return;
  for (auto _ : state) {
    b.card->compose();
    benchmark::DoNotOptimize(b.card->image().rgba.data());
  }
}

void encodeOnly(benchmark::State& state) {
  CardBench b;
  if (!usable(state, b)) return;
  const Picture picture = b.card->image();
  std::string png, error;
  for (auto _ : state) {
    sdl::encodePng(picture, png, error);
    benchmark::DoNotOptimize(png.data());
  }
}

}  // namespace

void registerCardBenchmarks() {
  addRow(floorOnly("card/png-encode"), encodeOnly)->Unit(benchmark::kMillisecond);
  addRow(floorRow("card/compose", "share card: compose", "card/png-encode", "PNG encode, same size",
                  {GoalKind::BelowMs, 20}),
         compose)
      ->Unit(benchmark::kMillisecond);
  addRow(floorRow("card/compose-huge-names", "share card: 100,000-letter and 60,000-mark names", "card/png-encode",
                  "PNG encode, same size", {GoalKind::BelowMs, 20}),
         composeHugeNames)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace md::bench
