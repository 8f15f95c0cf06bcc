// One display tick of the core, nothing drawn, in each phase the user spends time in. A drag
// moves the finger once per tick, as a real one does between frames.
#include <cmath>
#include <memory>

#include "bench/rows.h"
#include "bench/arrive.h"
#include "bench/screen_visits.h"
#include "stage/stage.h"

namespace md::bench {
namespace {

void idleTicks(benchmark::State& state, const std::string& screen) {
  std::unique_ptr<Driver> d = arrive(state, screen);
  if (!d) return;
  for (auto _ : state) d->tick();
}

// A finger going round the month dial, ten degrees a tick, as the turn command draws it.
void dialDrag(benchmark::State& state) {
  std::unique_ptr<Driver> d = arrive(state, "entry");
  if (!d) return;
  Element* dial = d->app().stage.find("meses_mc");
  if (!dial) {
    state.SkipWithError(kNotBuilt);
    return;
  }
  double cx, cy;
  dial->stagePosition(cx, cy);
  const Element::Box b = dial->stageBounds();
  const double r = 0.75 * std::min(b.right - b.left, b.bottom - b.top) / 2;
  auto at = [&](double degrees, double& x, double& y) {
    const double rad = (degrees - 90) * M_PI / 180;
    x = cx + r * std::cos(rad);
    y = cy + r * std::sin(rad);
  };
  double x, y, angle = 0;
  at(angle, x, y);
  d->down(x, y);
  for (auto _ : state) {
    angle = std::fmod(angle + 10, 360);
    at(angle, x, y);
    d->move(x, y);
    d->tick();
  }
  d->up(x, y);
}

// The reveal from its first step; when it is over a fresh one starts, off the clock.
void revealTicks(benchmark::State& state) {
  const ScreenVisit& v = *findVisit("entry-2");
  auto start = [&]() -> std::unique_ptr<Driver> {
    std::string why;
    std::unique_ptr<Driver> d = driveTo(v, DriverOptions{}, why);
    if (d && (!d->runScript("tap @boton3", why) || d->app().flow.step() != Step::Reveal)) d.reset();
    return d;
  };
  std::unique_ptr<Driver> d = start();
  if (!d) {
    state.SkipWithError(kNotBuilt);
    return;
  }
  for (auto _ : state) {
    d->tick();
    if (d->app().flow.step() != Step::Reveal) {
      state.PauseTiming();
      d = start();
      state.ResumeTiming();
    }
  }
}

// A finger holding the results strip and swinging it left and right across the page.
void carouselDrag(benchmark::State& state) {
  std::unique_ptr<Driver> d = arrive(state, "results-page2");
  if (!d) return;
  constexpr double kX = kStageWidth / 2, kY = kStageHeight * 0.6, kSwing = 240, kStep = 24;
  Element* strip = d->app().stage.find("screenguide");
  if (!strip || d->app().stage.hitTest(kX, kY, Event::TouchBegin) != strip) {
    state.SkipWithError(kNotBuilt);
    return;
  }
  d->down(kX, kY);
  double offset = 0, step = kStep;
  for (auto _ : state) {
    if (std::fabs(offset + step) > kSwing) step = -step;
    offset += step;
    d->move(kX + offset, kY);
    d->tick();
  }
  d->up(kX + offset, kY);
}

Row tickRow(const std::string& name, const std::string& title) {
  return budgetRow("tick/" + name, "core tick: " + title, kTickBudgetMs, 0.05);
}

}  // namespace

void registerTickBenchmarks() {
  addRow(tickRow("idle-entry", "idle entry"), [](benchmark::State& s) { idleTicks(s, "entry"); });
  addRow(tickRow("dial-drag", "a dial drag"), dialDrag);
  addRow(tickRow("reveal", "the reveal"), revealTicks);
  addRow(tickRow("carousel-drag", "a carousel drag"), carouselDrag);
  addRow(tickRow("menu", "the menu"), [](benchmark::State& s) { idleTicks(s, "menu"); });
}

}  // namespace md::bench
