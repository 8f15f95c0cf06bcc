/*
 * Plays random touches, keys, texts and waits, drawn from one seeded generator, against the app
 * until the events run out or an invariant breaks. An event is made of single driver calls, and
 * the checks run between them, so a failure is caught close to the call that caused it. The first
 * failure is stored in the report and doubles as the stop signal: the loops and gestures test it
 * before going on. An app that quits or is ended gets a new driver on the same store, so settings
 * carry over between launches.
 */
#include "testkit/monkey.h"

#include <cmath>
#include <deque>
#include <memory>
#include <sstream>

#include "testkit/driver.h"
#include "testkit/monkey_checks.h"
#include "testkit/monkey_rng.h"
#include "testkit/monkey_store.h"
#include "testkit/monkey_text.h"

namespace md {
namespace {

enum class Action { AimedTap, RandomTap, Drag, Turn, Swipe, Type, Keys, Wait, Stray, FillEntry };

// Weights are shares of their sum and need not make 100. These add up to 103, so an aimed tap
// comes in about 29 of 100 draws.
struct ActionInfo {
  Action action;
  int weight;
};

// How often each kind of event comes, relative to the others.
constexpr ActionInfo kActions[] = {
    {Action::AimedTap, 30}, {Action::RandomTap, 7}, {Action::Drag, 12},     {Action::Turn, 10},
    {Action::Swipe, 6},     {Action::Type, 12},     {Action::Keys, 7},      {Action::Wait, 10},
    {Action::Stray, 3},     {Action::FillEntry, 6},
};
// The system ending the app is rarer than any event above; it gets its own draw.
constexpr double kKillChance = 0.0005;

struct KeyInfo {
  Key key;
  const char* name;
  int weight;
};
constexpr KeyInfo kKeys[] = {
    {Key::Backspace, "backspace", 40}, {Key::Enter, "enter", 20}, {Key::Other, "other", 15}, {Key::Back, "back", 14}};

const KeyInfo& keyInfo(Key k) {
  for (const KeyInfo& i : kKeys)
    if (i.key == k) return i;
  // Reached only for a key absent from the table; the first entry, backspace, then stands in.
  return kKeys[0];
}

struct LanguageInfo {
  const char* code;
  int weight;
};
constexpr LanguageInfo kLanguages[] = {{"en", 5}, {"es", 4}, {"fr", 1}, {"es-MX", 1}, {"", 1}};

// The touch areas of the month dial, the day dial and the year drum, which an entry needs.
constexpr const char* kEntryControls[] = {"targetmeses", "targetdias", "yeartarget"};

// A control the monkey can aim at, as it stood when the event began.
struct Target {
  std::string name;
  Element::Box box;
  bool drags = false;  // it follows a moving finger
  bool input = false;
};

// Rounds to hundredths to keep the history short: 12.3456 becomes 12.35. The driver is given the
// full value.
std::string fmt(double v) {
  std::ostringstream s;
  s << std::round(v * 100) / 100;
  return s.str();
}

// The typed text as a script line shows it: printable ASCII as it is, the rest escaped.
std::string shownText(const std::string& text) {
  std::string out;
  std::size_t shown = 0;
  for (unsigned char ch : text) {
    // Counts input bytes, not the characters written. A text of 100 bytes shows its first 80 and
    // then "... (100 bytes)".
    if (++shown > 80) {
      out += "... (" + std::to_string(text.size()) + " bytes)";
      break;
    }
    // The backslash is escaped as well, so a "\x" in the output always starts an escape.
    if (ch >= 0x20 && ch < 0x7F && ch != '\\') {
      out += static_cast<char>(ch);
    } else {
      static const char* hex = "0123456789ABCDEF";
      out += "\\x";
      // The high four bits come first, so "é", bytes C3 A9, reads \xC3\xA9. The loop's unsigned
      // char keeps both indices within 0 to 15.
      out += hex[ch >> 4];
      out += hex[ch & 15];
    }
  }
  return out;
}

void collectTargets(const Element& e, std::vector<Target>& out) {
  // Leaves out the whole subtree, so a visible child of a hidden element is no target.
  if (!e.visible) return;
  bool touchable = e.hasHandler(Event::Tap) || e.hasHandler(Event::TouchBegin) || e.hasHandler(Event::TouchEnd) ||
                   e.hasHandler(Event::TouchMove) || e.isInput;
  if (touchable && (e.width > 0 || e.height > 0)) {
    Element::Box b = e.stageBounds();
    // Coordinates are drawn from these bounds, so an infinite or NaN edge would spread into the
    // touches.
    if (std::isfinite(b.left) && std::isfinite(b.top) && std::isfinite(b.right) && std::isfinite(b.bottom))
      out.push_back({e.name, b, e.hasHandler(Event::TouchMove), e.isInput});
  }
  for (const auto& c : e.children()) collectTargets(*c, out);
}

class Monkey {
 public:
  explicit Monkey(const MonkeyOptions& options)
      : options_(options),
        rng_(options.seed),
        checked_(options.store ? *options.store : memory_, options.durableStore) {
    report_.seed = options.seed;
  }

  MonkeyReport run() {
    launch();
    // Events count from 1; a failure in the first launch, before any event, is reported as event
    // 0.
    for (event_ = 1; event_ <= options_.events && !failed(); ++event_) {
      if (rng_.chance(kKillChance)) {
        note("# the system ends the app");
        launch();
      } else {
        oneEvent();
      }
      if (!failed()) ticks(rng_.between(0, 2));
      // The flag tells brokenInvariant that the event is complete; checks made between its calls
      // leave it false.
      check(true);
      // check() skips an app that has quit, so the relaunch comes last and begins with a check of
      // its own.
      if (!failed() && driver_->quit()) launch();
      report_.events = event_;
    }
    return report_;
  }

 private:
  bool failed() const { return report_.failure.has_value(); }

  void launch() {
    driver_.reset();  // the old app is gone before the new one opens the store
    language_ = kLanguages[rng_.weighted(kLanguages, [](const LanguageInfo& l) { return l.weight; })].code;
    ++report_.launches;
    note("# launch " + std::to_string(report_.launches) + ", device language '" + language_ + "'");
    DriverOptions o;
    o.store = &checked_;
    o.language = language_;
    o.shareSupported = rng_.chance(0.8);
    touchDown_ = false;
    // No count of entered steps equals -1, so the first check after a launch records the starting
    // state.
    lastEntered_ = -1;
    driver_ = std::make_unique<Driver>(std::move(o), nullptr);
    // Called before the first check, so whatever the hook does to the app is checked too.
    if (options_.onLaunch) options_.onLaunch(driver_->app());
    check();
  }

  void oneEvent() {
    switch (kActions[rng_.weighted(kActions, [](const ActionInfo& a) { return a.weight; })].action) {
      case Action::AimedTap: aimedTap(); break;
      // Reaches 40 beyond the 960 by 1704 area that the other gestures start from, so some taps
      // land outside it.
      case Action::RandomTap: tap(rng_.range(-40, 1000), rng_.range(-40, 1744)); break;
      case Action::Drag: drag(); break;
      case Action::Turn: turn(); break;
      case Action::Swipe: swipe(); break;
      case Action::Type: typeSomething(); break;
      case Action::Keys: pressKey(); break;
      case Action::Wait: ticks(rng_.chance(0.7) ? rng_.between(1, 10) : rng_.between(20, 160)); break;
      case Action::Stray: stray(); break;
      case Action::FillEntry: fillEntry(); break;
    }
  }

  // --- steps: each is one driver call, kept in the history and checked ---

  void step(const std::string& line) {
    // Noted before the check, so the line that broke an invariant is the last one in the failure's
    // history.
    note(line);
    check();
  }

  void down(double x, double y) {
    // A quit app takes no more calls. A gesture under way simply runs out, and run() launches
    // again afterwards.
    if (driver_->quit()) return;
    driver_->down(x, y);
    // Set before step(), whose check passes it on as the state of the finger.
    touchDown_ = true;
    step("down " + fmt(x) + " " + fmt(y));
  }
  void move(double x, double y) {
    if (driver_->quit()) return;
    driver_->move(x, y);
    step("move " + fmt(x) + " " + fmt(y));
  }
  void up(double x, double y) {
    if (driver_->quit()) return;
    driver_->up(x, y);
    touchDown_ = false;
    step("up " + fmt(x) + " " + fmt(y));
  }
  void tap(double x, double y) {
    down(x, y);
    if (!failed()) up(x, y);
  }
  // Each tick is checked separately: if the fourth of ten breaks an invariant, the history ends in
  // "tick 4". When the history already ended in a tick line, the new ticks are added to that
  // line's count.
  void ticks(long n) {
    for (long i = 0; i < n && !failed() && !driver_->quit(); ++i) {
      driver_->tick();
      ++report_.ticks;
      // One line for a run of ticks keeps the history readable.
      if (!history_.empty() && history_.back().rfind("tick ", 0) == 0)
        history_.back() = "tick " + std::to_string(std::stol(history_.back().substr(5)) + 1);
      else
        note("tick 1");
      check();
    }
  }
  void key(const KeyInfo& k) {
    if (driver_->quit()) return;
    driver_->key(k.key);
    step(std::string("key ") + k.name);
  }
  void type(const std::string& text, const char* kind) {
    if (driver_->quit()) return;
    // Asked before typing, which might move the focus. Text typed with no focused input is still
    // sent, but not counted.
    if (driver_->app().stage.focusedInput()) ++report_.textsTyped[kind];
    driver_->type(text);
    step("type " + shownText(text));
  }

  // --- events ---

  std::vector<Target> targets() {
    // Targets are copies, so a gesture can go on using one while its own touches change the
    // screen.
    std::vector<Target> out;
    collectTargets(driver_->app().stage.root(), out);
    return out;
  }

  // A point inside the box, now and then right on its edge.
  void pointIn(const Element::Box& b, double& x, double& y) {
    if (rng_.chance(0.1)) {
      x = rng_.chance(0.5) ? b.left : b.right;
      y = rng_.range(b.top, b.bottom);
      return;
    }
    x = rng_.range(b.left, b.right);
    y = rng_.range(b.top, b.bottom);
  }

  void aimedTap() {
    std::vector<Target> all = targets();
    // With nothing to aim at, the event still moves the app on by a tick, so a screen without
    // controls can pass.
    if (all.empty()) return ticks(1);
    const Target& t = all[rng_.below(all.size())];
    double x, y;
    pointIn(t.box, x, y);
    tap(x, y);
  }

  // A finger on a control (or anywhere) that moves in a few steps, with display ticks
  // between them, and usually lifts at the end.
  void drag() {
    std::vector<Target> all = targets();
    double x, y;
    if (!all.empty() && rng_.chance(0.85)) {
      const Target& t = all[rng_.below(all.size())];
      pointIn(t.box, x, y);
    } else {
      x = rng_.range(0, 960);
      y = rng_.range(0, 1704);
    }
    double angle = rng_.chance(0.6) ? (rng_.chance(0.5) ? 0 : M_PI / 2) * (rng_.chance(0.5) ? 1 : -1)
                                    : rng_.range(-M_PI, M_PI);
    // Half of the drags are turned round. Without this a drag along the horizontal axis, angle 0,
    // would never go left.
    if (rng_.chance(0.5)) angle += M_PI;
    // One drag in five moves at most 8 units, close to the border between a tap and a drag.
    double length = rng_.chance(0.2) ? rng_.range(0, 8) : rng_.range(10, 1400);
    glide(x, y, x + length * std::cos(angle), y + length * std::sin(angle), rng_.between(1, 14));
  }

  void glide(double x0, double y0, double x1, double y1, long steps) {
    down(x0, y0);
    for (long i = 1; i <= steps && !failed(); ++i) {
      // Runs up to exactly 1. From 100 to 300 in four steps the finger passes 150, 200, 250 and
      // 300, each shifted by up to 3.
      double f = static_cast<double>(i) / static_cast<double>(steps);
      move(x0 + (x1 - x0) * f + rng_.range(-3, 3), y0 + (y1 - y0) * f + rng_.range(-3, 3));
      if (rng_.chance(0.4)) ticks(rng_.between(1, 2));
    }
    // One glide in twenty never lifts, so later events may start with a finger still down.
    if (!failed() && rng_.chance(0.95)) up(x1, y1);
  }

  // Round a control's centre, as a finger turns a dial.
  void turn() {
    std::vector<Target> all = targets();
    std::vector<Target> dragging;
    for (const Target& t : all)
      if (t.drags) dragging.push_back(t);
    // On a screen without draggable controls, any control is circled instead.
    const std::vector<Target>& pool = dragging.empty() ? all : dragging;
    if (pool.empty()) return ticks(1);
    turnOn(pool[rng_.below(pool.size())], rng_.range(-540, 540));
  }

  void turnOn(const Target& t, double degrees) {
    double cx = (t.box.left + t.box.right) / 2, cy = (t.box.top + t.box.bottom) / 2;
    // Based on the shorter side, so the circle stays inside the box; the lower bound keeps the
    // finger away from the centre, where the angle would mean nothing.
    double r = std::min(t.box.right - t.box.left, t.box.bottom - t.box.top) / 2 * rng_.range(0.2, 0.95);
    double start = rng_.range(0, 360);
    // Moves of 10 to 40 degrees: 540 degrees at 20 each take 27 steps. At least one step is made,
    // so a tiny turn still moves.
    long steps = std::max(1L, std::lround(std::fabs(degrees) / rng_.range(10, 40)));
    auto at = [&](double a, double& x, double& y) {
      // Taking off 90 puts angle 0 at the top of the circle. As y grows downwards, larger angles
      // run clockwise.
      double rad = (a - 90) * M_PI / 180;
      x = cx + r * std::cos(rad);
      y = cy + r * std::sin(rad);
    };
    double x, y;
    at(start, x, y);
    down(x, y);
    for (long i = 1; i <= steps && !failed(); ++i) {
      at(start + degrees * static_cast<double>(i) / static_cast<double>(steps), x, y);
      move(x, y);
      if (rng_.chance(0.3)) ticks(1);
    }
    if (!failed()) up(x, y);
  }

  // A quick sideways swipe across the screen, as over a carousel.
  void swipe() {
    double y = rng_.range(300, 1500);
    double from = rng_.range(100, 860);
    double by = rng_.range(150, 900) * (rng_.chance(0.5) ? 1 : -1);
    glide(from, y, from + by, y + rng_.range(-60, 60), rng_.between(2, 5));
  }

  void typeSomething() {
    const TextKindInfo& k = kTextKinds[rng_.weighted(kTextKinds, [](const TextKindInfo& t) { return t.weight; })];
    // Mostly into a focused input; otherwise first aim at one.
    if (!driver_->app().stage.focusedInput() && rng_.chance(0.7)) focusAnInput();
    // The tap that sought the focus may itself have broken an invariant.
    if (failed()) return;
    type(monkeyText(rng_, k.kind), k.name);
  }

  void focusAnInput() {
    std::vector<Target> inputs;
    for (const Target& t : targets())
      if (t.input) inputs.push_back(t);
    if (inputs.empty()) return;
    const Target& t = inputs[rng_.below(inputs.size())];
    tap((t.box.left + t.box.right) / 2, (t.box.top + t.box.bottom) / 2);
  }

  void pressKey() {
    const KeyInfo& k = kKeys[rng_.weighted(kKeys, [](const KeyInfo& i) { return i.weight; })];
    for (long n = k.key == Key::Backspace ? rng_.between(1, 6) : 1; n > 0 && !failed(); --n) key(k);
  }

  // Touches a platform may deliver out of order: a lone move or lift, a second press.
  void stray() {
    double x = rng_.range(0, 960), y = rng_.range(0, 1704);
    switch (rng_.below(3)) {
      case 0: move(x, y); break;
      case 1: up(x, y); break;
      // Leaves touchDown_ set until a later lift or launch.
      default: down(x, y); break;
    }
  }

  // What a user who means it does on an entry screen: type a full name, turn every dial
  // and the drum, then go on to the other person or to the calculation.
  void fillEntry() {
    const Step step = driver_->app().flow.step();
    if (step != Step::FirstPerson && step != Step::SecondPerson) return ticks(1);
    if (!driver_->app().stage.focusedInput()) focusAnInput();
    if (!failed()) type(monkeyName(rng_), "name");
    if (!failed()) key(keyInfo(Key::Enter));  // closes the keyboard, which stores the name
    for (const char* name : kEntryControls) {
      if (failed()) return;
      // Looked up again for each control, because the turn before may have changed the screen.
      Element* e = driver_->app().stage.find(name);
      if (!e || !e->shown()) continue;
      turnOn(Target{name, e->stageBounds()}, rng_.range(-300, 300));
      ticks(rng_.between(0, 2));
    }
    if (failed()) return;
    // Read afresh after the typing and turning, which may have completed the entry or moved the
    // flow on. Completed data leads to boton3; otherwise the first person's screen leads to boton2
    // and any other to boton1.
    const Step now = driver_->app().flow.step();
    const char* next = driver_->app().state.readyToCalculate ? "boton3" : now == Step::FirstPerson ? "boton2" : "boton1";
    double x, y;
    std::string error;
    // A control that cannot be located is no failure here; the event ends without the tap.
    if (driver_->centreOf(next, x, y, error)) tap(x, y);
  }

  // --- bookkeeping ---

  void note(const std::string& line) {
    // With a history length of 0 the line is dropped at once, so ticks() has to test for an empty
    // history before it reads the last line.
    history_.push_back(line);
    while (history_.size() > options_.historyLength) history_.pop_front();
  }

  void check(bool endOfEvent = false) {
    if (failed() || driver_->quit()) return;
    App& app = driver_->app();
    const std::string& label = app.flow.label();
    // Compares the count of entries, not the label, so coming back to the same state counts again
    // while staying in it does not.
    if (app.flow.stepsEntered() != lastEntered_) {
      lastEntered_ = app.flow.stepsEntered();
      report_.statesReached.insert(label);
      if (app.flow.step() == Step::Reveal && app.flow.offset() == 0) ++report_.calculations;
      // Only states in which the flow holds count as arrivals; statesReached also takes those it
      // passes through.
      if (app.flow.holding()) ++report_.arrivals[label];
    }
    CheckContext context{app, touchDown_, language_, checked_};
    std::string broken = brokenInvariant(context, endOfEvent);
    if (broken.empty()) return;
    // Copies the history at this moment, so steps noted later cannot push out the ones that led
    // here.
    report_.failure = MonkeyFailure{event_, report_.launches, broken, {history_.begin(), history_.end()}};
  }

  MonkeyOptions options_;
  MonkeyRng rng_;
  // Must stand before checked_, whose constructor is handed this opener when the options name no
  // store.
  MemoryStoreOpener memory_;
  CheckedStoreOpener checked_;
  // Declared after checked_, so it is destroyed first, while the store it was given a pointer to
  // still exists.
  std::unique_ptr<Driver> driver_;
  std::string language_;
  bool touchDown_ = false;
  long lastEntered_ = -1;
  long event_ = 0;
  std::deque<std::string> history_;
  MonkeyReport report_;
};

}  // namespace

long MonkeyReport::badInputs() const {
  long n = 0;
  for (auto& [kind, count] : textsTyped) n += count;
  return n;
}

MonkeyReport runMonkey(const MonkeyOptions& options) { return Monkey(options).run(); }

std::string monkeySummary(const MonkeyReport& r) {
  std::ostringstream s;
  s << "monkey: seed " << r.seed << ": " << r.events << " events, " << r.ticks << " ticks, " << r.launches
    << " launches, " << r.calculations << " calculations; screens visited:";
  // The separator changes after the first item, giving " A 1, B 2" without a trailing comma.
  const char* sep = " ";
  for (auto& [state, n] : r.arrivals) {
    s << sep << state << " " << n;
    sep = ", ";
  }
  s << "; states reached " << r.statesReached.size() << " of " << appFlowStates().size() << "; texts typed "
    << r.badInputs();
  // The opening bracket is itself the first separator, so it appears only when there is an item;
  // the closing one is tied to the same condition.
  sep = " (";
  for (auto& [kind, n] : r.textsTyped) {
    s << sep << kind << " " << n;
    sep = ", ";
  }
  if (!r.textsTyped.empty()) s << ")";
  s << (r.failure ? "; an invariant broke" : "; no invariant broke");
  return s.str();
}

std::string monkeyFailureText(const MonkeyReport& r) {
  // A run without a failure gives an empty text.
  if (!r.failure) return {};
  const MonkeyFailure& f = *r.failure;
  std::ostringstream s;
  s << "monkey: invariant broken at event " << f.event << " of seed " << r.seed << " (launch " << f.launch
    << "): " << f.invariant << "\n";
  s << "monkey: the last steps, as replay lines:\n";
  for (const std::string& line : f.lastSteps) s << "  " << line << "\n";
  return s.str();
}

}  // namespace md
