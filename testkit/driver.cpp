/*
 * Drives an App from a line-based script and reports as JSON objects through one event sink.
 * runStream reads a line, runLine turns it into touches, keys, text, ticks or queries, and the
 * input methods pass these to the App, each followed by afterEvent. Once the app has quit, the
 * input methods do nothing, while dump, inspect and semantics still answer.
 */
#include "testkit/driver.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "compose/screens.h"
#include "app/quoted.h"

namespace md {
namespace {

// Splits on whitespace with no quoting, so an argument cannot hold a blank; the type command goes
// back to the raw line for that reason.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// strtod held to from_chars' rules (no '+', no hex, no leading space), since the browser
// build's C++ library has no from_chars for floating point.
bool number(const std::string& text, double& out) {
  if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])) ||
      text.find_first_of("xX") != std::string::npos)
    return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtod(text.c_str(), &end);
  // The end test refuses trailing characters, as in "12px". errno is cleared beforehand because
  // strtod sets it only on a range error, such as "1e999"; "inf" and "nan" parse but are not
  // finite.
  return end == text.c_str() + text.size() && errno != ERANGE && std::isfinite(out);
}

// A count of zero or more; one too big to hold reads as just past `limit`.
bool atMost(const std::string& text, long limit, long& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  // On overflow from_chars leaves `out` unchanged but still moves p past the digits. With a limit
  // of 100, a 30-digit number thus reads as 101, and the caller can name the limit; a negative one
  // that overflows is refused as a bad word.
  if (ec == std::errc::result_out_of_range && p == end && text[0] != '-') out = limit + 1;
  else if (ec != std::errc() || p != end) return false;
  return out >= 0;
}

// An unset value is written as null, not left out, so the keys of a state dump do not depend on
// what the user has entered.
template <class T>
nlohmann::ordered_json opt(const Maybe<T>& v) {
  return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json optSign(const Maybe<ZodiacSign>& z) {
  return z ? nlohmann::ordered_json(std::string(signName(*z))) : nlohmann::ordered_json(nullptr);
}

// The dump's names for the control a finger is on.
nlohmann::ordered_json optDial(const Maybe<DialInUse>& d) {
  // The enum's value is the index, so a change to the order of DialInUse must be made here too.
  static constexpr const char* kNames[] = {"", "meses", "dias", "anos"};  // by DialInUse
  return d ? nlohmann::ordered_json(kNames[static_cast<int>(*d)]) : nlohmann::ordered_json(nullptr);
}

// JSON has no NaN or infinity, so such a coordinate becomes null.
nlohmann::ordered_json nullable(double v) { return std::isfinite(v) ? nlohmann::ordered_json(v) : nullptr; }

}  // namespace

// Both people's fields lie flat in one object, kept apart by personFieldName or by the personDigit
// suffix. The ordered type keeps the keys in the order they are written here.
nlohmann::ordered_json stateJson(const AppState& s) {
  nlohmann::ordered_json j;
  j["spanish"] = spanishFlag(s.settings.language);
  j["coverskin"] = opt(s.settings.coverskin);
  j["sound"] = s.settings.sound;
  for (int p = 0; p < 2; ++p) {
    const PersonEntry& e = s.person[p];
    auto put = [&](const char* base, nlohmann::ordered_json v) { j[personFieldName(base, p)] = std::move(v); };
    put("NombreStored", opt(e.name));
    put("MesNumber", opt(e.month));
    put("MesName", opt(e.monthText));
    put("DiaNumber", opt(e.day));
    put("YearNumber", opt(e.year));
    put("SnapMeses", opt(e.monthSnap));
    put("SnapDias", opt(e.daySnap));
    put("ResiduoMeses", opt(e.monthAngle));
    put("ResiduoDias", opt(e.dayAngle));
    put("HaTocadoMes", e.monthTouched);
    put("HaTocadoDia", e.dayTouched);
    put("HaTocadoAno", e.yearTouched);
    put("espacioenblanco", e.hasBlank);
    put("CurrentDial", optDial(e.activeDial));
  }
  j["Readypalcalculo"] = s.readyToCalculate;
  j["dondeestoy"] = s.area ? nlohmann::ordered_json(areaName(*s.area)) : nlohmann::ordered_json(nullptr);
  const CompatibilityResult& r = s.result;
  for (int p = 0; p < 2; ++p) {
    const PersonNumbers& n = r.person[p];
    const std::string sfx = personDigit(p);
    j["soulnumber" + sfx] = opt(n.soulNumber);
    j["personalnumber" + sfx] = opt(n.personalNumber);
    j["expressionnumber" + sfx] = opt(n.expressionNumber);
    j["sexcompnumber" + sfx] = opt(n.sexCompNumber);
    j["lifepath" + sfx] = opt(n.lifePath);
    j["zodiac" + sfx] = optSign(n.zodiac);
  }
  j["lovecomp"] = opt(r.loveScore);
  j["attractioncomp"] = opt(r.attractionScore);
  j["lifecomp"] = opt(r.lifeScore);
  j["lifepathcomp"] = opt(r.lifePathScore);
  j["astrologicalcomp"] = opt(r.signScore);
  j["sexualcomp"] = opt(r.sexualMatch);
  j["promedionumerology"] = opt(r.numerologyMean);
  j["calculoscorefinal"] = opt(r.finalScore);
  j["porcientoflecha"] = opt(r.needlePercent);
  j["GuideScreen"] = opt(s.page[0]);
  j["GuideScreen2"] = opt(s.page[1]);
  j["GuideOffset"] = opt(s.pageOffset[0]);
  j["GuideOffset2"] = opt(s.pageOffset[1]);
  j["separador1"] = opt(s.nameWords[0]);
  j["separador2"] = opt(s.nameWords[1]);
  j["primernombre1"] = opt(s.firstName[0]);
  j["primernombre2"] = opt(s.firstName[1]);
  return j;
}

// Members are built in the order of their declaration, so options_ must be declared ahead of
// share_ and sound_, which read it here.
Driver::Driver(DriverOptions options, EventSink out)
    : options_(std::move(options)),
      out_(std::move(out)),
      ads_(out_),
      share_(out_, options_.writePicture, options_.shareSupported),
      log_(out_),
      sound_(out_, options_.sound),
      haptics_(out_) {
  // The order matters: services_ is made from *store_, and app_ from *services_. The callbacks
  // below capture `this`, so the Driver must stay at one address while the app can call them.
  store_ = std::make_unique<RecordingStoreOpener>(options_.store ? *options_.store : memory_, out_);
  services_ = std::make_unique<Services>(Services{*store_, ads_, share_, log_, [this] { return options_.language; },
                                                 [this] {
                                                   quit_ = true;
                                                   if (out_) out_({{"event", "quit"}});
                                                 },
                                                 options_.config, options_.painter, &sound_,
                                                 options_.contentFiles, &haptics_});
  app_ = std::make_unique<App>(*services_, composeScreens);
  // The hook is set once the App exists, so clips started during its construction send no play
  // event.
  app_->stage.onPlay = [this](const Element& e, const std::string& from) {
    if (out_) out_({{"event", "play"}, {"name", e.name}, {"from", from}});
  };
  afterEvent();
}

Driver::~Driver() = default;

// Runs after the app's own call has returned, so what deliverLoaded sets off does not happen in
// the middle of a touch, key or tick.
void Driver::afterEvent() { ads_.deliverLoaded(); }

void Driver::tick(int n) {
  // quit_ is tested before each tick: if the third of ten ticks quits, the other seven are
  // skipped, though afterEvent still follows the third.
  for (int i = 0; i < n && !quit_; ++i) {
    app_->tick();
    afterEvent();
  }
}
void Driver::down(double x, double y) {
  if (quit_) return;
  app_->touchBegin(x, y);
  afterEvent();
}
void Driver::move(double x, double y) {
  if (quit_) return;
  app_->touchMove(x, y);
  afterEvent();
}
void Driver::up(double x, double y) {
  if (quit_) return;
  app_->touchEnd(x, y);
  afterEvent();
}
// No tick passes between the two touches, and if the first one quits the app the second does
// nothing.
void Driver::tap(double x, double y) {
  down(x, y);
  up(x, y);
}
void Driver::key(Key k) {
  if (quit_) return;
  // An unhandled Back key does what a phone does by default: it leaves the app.
  if (!app_->keyDown(k) && k == Key::Back) app_->quit();
  afterEvent();
}
void Driver::wheel(double x, double y, double dy) {
  if (quit_) return;
  app_->wheel(x, y, dy);
  afterEvent();
}
nlohmann::ordered_json Driver::semantics() {
  nlohmann::ordered_json j{{"cmd", "semantics"}};
  semanticsJson(app_->access.refresh(), j);
  return j;
}
void Driver::type(const std::string& text) {
  if (quit_) return;
  app_->typeText(text);
  afterEvent();
}

// Gives the middle of the drawn box: 0 to 100 across and 20 to 60 down gives (50, 40). The caller
// passes on only this point, not the element, so the app decides for itself what lies under it.
bool Driver::centreOf(const std::string& ref, double& x, double& y, std::string& error) {
  Element* e = app_->stage.find(ref);
  if (!e) {
    error = "no control named " + quotedText(ref);
    return false;
  }
  Element::Box b = e->stageBounds();
  x = (b.left + b.right) / 2;
  y = (b.top + b.bottom) / 2;
  return true;
}

nlohmann::ordered_json Driver::dump() {
  nlohmann::ordered_json state = stateJson(app_->state);
  nlohmann::json extra = nlohmann::json::object();
  if (app_->dumpExtra) app_->dumpExtra(extra);
  // An extra entry replaces a state entry with the same key; a new one goes at the end, in
  // alphabetical order because `extra` is a plain json object.
  for (auto& [k, v] : extra.items()) state[k] = v;
  return {{"cmd", "dump"},
          {"tick", app_->ticks},
          {"label", app_->flow.label()},
          {"offset", app_->flow.offset()},
          {"holding", app_->flow.holding()},
          {"state", state}};
}

// A name that is not found is an answer here, not an error: `exists` is false and the other values
// are null. This lets a script ask whether a control is there.
nlohmann::ordered_json Driver::inspect(const std::string& name) {
  Element* e = app_->stage.find(name);
  nlohmann::ordered_json j{{"cmd", "inspect"}, {"name", name}, {"exists", e != nullptr}};
  if (!e) {
    for (const char* k : {"visible", "look", "opacity", "x", "y", "rotation", "text", "bounds"}) j[k] = nullptr;
    return j;
  }
  double sx, sy;
  e->stagePosition(sx, sy);
  Element::Box b = e->stageBounds();
  j["visible"] = e->shown();
  // For an element with a clip, the clip's label stands in for `look`, even when that label is
  // empty.
  std::string look = e->clip ? e->clip->label() : e->look;
  j["look"] = look.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(look);
  j["opacity"] = e->opacity;
  j["x"] = nullable(sx);
  j["y"] = nullable(sy);
  j["rotation"] = e->rotation();
  j["text"] = (e->hasText || e->isInput) ? nlohmann::ordered_json(e->text) : nlohmann::ordered_json(nullptr);
  // One side above zero is enough for bounds; only an element without any size gets null.
  j["bounds"] = (e->width > 0 || e->height > 0)
                    ? nlohmann::ordered_json::array({b.left, b.top, b.right, b.bottom})
                    : nlohmann::ordered_json(nullptr);
  if (e->clip) j["playing"] = e->clip->playing;
  return j;
}

namespace {

enum class Read { Line, End, TooLong, Failed };

// One line without its break, at most `limit` bytes; reads no further than the line.
Read readLine(std::istream& in, std::string& line, std::size_t limit) {
  line.clear();
  std::streambuf* buf = in.rdbuf();
  if (!buf) return Read::Failed;
  bool any = false;
  try {
    for (;;) {
      // sbumpc returns an int, which keeps the end of the input apart from a byte of value 0xFF.
      const int c = buf->sbumpc();
      // A last line without a line break still counts as a line; End means that not one byte was
      // left.
      if (c == std::char_traits<char>::eof()) return any ? Read::Line : Read::End;
      any = true;
      if (c == '\n') return Read::Line;
      // The break is tested first, so a line of exactly `limit` bytes passes. With a limit of 4,
      // "abcd" and a break is a line, while "abcde" fails at the "e".
      if (line.size() == limit) return Read::TooLong;
      line.push_back(static_cast<char>(c));
    }
  } catch (const std::exception&) {
    // A file buffer throws when the read itself fails, as on a folder.
    return Read::Failed;
  }
}

}  // namespace

// Lines run as they are read, so everything before a bad line has already taken effect when the
// error comes back. The first line that is not Done ends the run.
LineResult Driver::runStream(std::istream& in, std::string& error, const std::function<bool()>& afterLine) {
  std::string line;
  for (long n = 1;; ++n) {
    const Read r = readLine(in, line, ScriptLimits::kLineBytes);
    if (r == Read::End) return LineResult::Done;
    std::string why;
    // An overlong or unreadable line never reaches runLine and keeps this result.
    LineResult result = LineResult::Refused;
    if (r == Read::Line) result = runLine(line, why);
    if (r == Read::TooLong) why = "a line may hold at most " + std::to_string(ScriptLimits::kLineBytes) + " bytes";
    if (r == Read::Failed) why = "the script cannot be read";
    // afterLine is called after a refused line as well, but its failure is reported only when the
    // line itself was done, so that it does not hide the line's own error.
    if (afterLine && !afterLine() && result == LineResult::Done) {
      error = "line " + std::to_string(n) + ": the output cannot be written";
      return LineResult::Failed;
    }
    if (result != LineResult::Done) {
      error = "line " + std::to_string(n) + ": " + why;
      return result;
    }
  }
}

// Refused and Failed both come back as false; only the text in `error` tells them apart.
bool Driver::runScript(const std::string& script, std::string& error) {
  std::istringstream in(script);
  return runStream(in, error) == LineResult::Done;
}

// Each command checks its arguments before it acts, so a refused line has sent no input to the
// app. Failed comes only from a shot that could not be made.
LineResult Driver::runLine(const std::string& rawLine, std::string& error) {
  constexpr LineResult done = LineResult::Done, refused = LineResult::Refused;
  error.clear();
  std::string line = rawLine;
  // Without this, type would enter the carriage return of a CR LF script as text, since it reads
  // the raw line.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::vector<std::string> w = words(line);
  if (w.empty() || w[0][0] == '#') return done;
  const std::string& cmd = w[0];
  // `at` is the index of the first coordinate word. Either form must use up the rest of the line,
  // so "tap @ok 5" is refused.
  auto point = [&](std::size_t at, double& x, double& y) -> bool {
    if (at < w.size() && w[at][0] == '@') {
      if (w.size() != at + 1) {
        error = cmd + " takes X Y or @NAME";
        return false;
      }
      return centreOf(w[at].substr(1), x, y, error);
    }
    if (w.size() != at + 2 || !number(w[at], x) || !number(w[at + 1], y)) {
      error = cmd + " takes X Y or @NAME";
      return false;
    }
    return true;
  };
  // A count of at most `limit`: a number past it is named as such, not as a bad word.
  auto bounded = [&](const std::string& text, long limit, long& out, const char* what) -> bool {
    // `error` stays empty for a word that is no count. Callers test for that and put in their
    // usage text, but keep the message about the limit when there is one.
    if (!atMost(text, limit, out)) return false;
    if (out <= limit) return true;
    error = cmd + " takes at most " + std::to_string(limit) + " " + what + ", got " + quotedText(text);
    return false;
  };

  if (cmd == "tick") {
    long n = 1;
    if (w.size() > 2 || (w.size() == 2 && !bounded(w[1], ScriptLimits::kTicks, n, "ticks"))) {
      if (error.empty()) error = "tick takes an optional count of ticks";
      return refused;
    }
    tick(static_cast<int>(n));
    return done;
  }
  if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
    double x, y;
    if (!point(1, x, y)) return refused;
    if (cmd == "down") down(x, y);
    else if (cmd == "move") move(x, y);
    else if (cmd == "up") up(x, y);
    else tap(x, y);
    return done;
  }
  if (cmd == "turn") {
    double deg;
    long steps = 0;
    // At least one step is required, since the loop below divides by `steps`.
    if (w.size() < 3 || w.size() > 4 || w[1][0] != '@' || !number(w[2], deg) ||
        (w.size() == 4 && (!bounded(w[3], ScriptLimits::kSteps, steps, "steps") || steps < 1))) {
      if (error.empty()) error = "turn takes @NAME DEG [STEPS]";
      return refused;
    }
    if (std::fabs(deg) > ScriptLimits::kDegrees) {
      error = "turn takes at most " + std::to_string(static_cast<long>(ScriptLimits::kDegrees)) + " degrees either way, got " + quotedText(w[2]);
      return refused;
    }
    Element* e = app_->stage.find(w[1].substr(1));
    if (!e) {
      error = "no control named " + quotedText(w[1].substr(1));
      return refused;
    }
    // By default one move for every ten degrees, rounded: 95 degrees gives 10 moves, and 3 degrees
    // rounds to 0 and is raised to 1.
    if (w.size() < 4) steps = std::max(1L, std::lround(std::fabs(deg) / 10));
    double cx, cy;
    // Position and box are read once, before the touch, so the finger's circle stays put even if
    // the control moves under it.
    e->stagePosition(cx, cy);
    Element::Box b = e->stageBounds();
    // Three quarters of the way from the centre to the nearer edge: a box of 200 by 160 gives 0.75
    // * 160 / 2 = 60.
    double r = 0.75 * std::min(b.right - b.left, b.bottom - b.top) / 2;
    auto at = [&](double a, double& x, double& y) {
      // Taking off 90 puts angle 0 at the top. As y grows downwards, positive angles run
      // clockwise: 90 degrees is to the right of the centre.
      double rad = (a - 90) * M_PI / 180;
      x = cx + r * std::cos(rad);
      y = cy + r * std::sin(rad);
    };
    double x, y;
    at(0, x, y);
    down(x, y);
    for (long i = 1; i <= steps; ++i) {
      // Each angle is worked out from the whole turn, not added up, so rounding does not pile up
      // and the last move lands on `deg`: 90 degrees in 9 steps goes 10, 20 and so on to 90.
      at(deg * static_cast<double>(i) / static_cast<double>(steps), x, y);
      move(x, y);
    }
    up(x, y);
    return done;
  }
  if (cmd == "drag") {
    double dx, dy, x, y;
    long steps = 1;
    if (w.size() < 4 || w.size() > 5 || w[1][0] != '@' || !number(w[2], dx) || !number(w[3], dy) ||
        (w.size() == 5 && (!bounded(w[4], ScriptLimits::kSteps, steps, "steps") || steps < 1))) {
      if (error.empty()) error = "drag takes @NAME DX DY [STEPS]";
      return refused;
    }
    // An unknown name is refused here, before the touch begins, so no finger is left down.
    if (!centreOf(w[1].substr(1), x, y, error)) return refused;
    down(x, y);
    // Every move is measured from the starting point: a DX of 30 in 3 steps goes to x + 10, x + 20
    // and x + 30. Without STEPS a single move covers the whole way.
    for (long i = 1; i <= steps; ++i) move(x + dx * i / steps, y + dy * i / steps);
    up(x + dx, y + dy);
    return done;
  }
  if (cmd == "type") {
    // Only whitespace can stand before the command word, so the first match is the command itself,
    // even if the text also holds "type".
    auto at = line.find("type");
    std::string text = line.substr(at + 4);
    // Just the one separating blank is dropped; further blanks belong to the text, so two blanks
    // before "a" enter " a".
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    type(text);
    return done;
  }
  if (cmd == "key") {
    static const std::pair<const char*, Key> keys[] = {
        {"back", Key::Back},       {"enter", Key::Enter},   {"backspace", Key::Backspace}, {"other", Key::Other},
        {"tab", Key::Tab},         {"shift-tab", Key::ShiftTab}, {"up", Key::Up},          {"down", Key::Down},
        {"left", Key::Left},       {"right", Key::Right},   {"space", Key::Space},         {"pageup", Key::PageUp},
        {"pagedown", Key::PageDown}};
    // A wrong number of words matches no entry, so it ends in the same error as an unknown key.
    for (auto& [name, k] : keys)
      if (w.size() == 2 && w[1] == name) {
        key(k);
        return done;
      }
    error = "key takes back, enter, backspace, other, tab, shift-tab, up, down, left, right, space, pageup or pagedown";
    return refused;
  }
  if (cmd == "wheel") {
    double x, y, dy;
    if (w.size() != 4 || !number(w[1], x) || !number(w[2], y) || !number(w[3], dy)) {
      error = "wheel takes X Y DY";
      return refused;
    }
    wheel(x, y, dy);
    return done;
  }
  if (cmd == "semantics") {
    if (w.size() != 1) {
      error = "semantics takes no arguments";
      return refused;
    }
    // Without a sink the call is skipped altogether, so the access tree is not refreshed either.
    if (out_) out_(semantics());
    return done;
  }
  if (cmd == "dump") {
    if (w.size() != 1) {
      error = "dump takes no arguments";
      return refused;
    }
    if (out_) out_(dump());
    return done;
  }
  if (cmd == "inspect") {
    if (w.size() != 2 || w[1][0] != '@') {
      error = "inspect takes @NAME";
      return refused;
    }
    if (out_) out_(inspect(w[1].substr(1)));
    return done;
  }
  if (cmd == "shot") {
    if (w.size() != 2) {
      error = "shot takes a FILE name";
      return refused;
    }
    if (!options_.shot) {
      error = "shot needs --shots DIR";
      return refused;
    }
    const std::string& file = w[1];
    // The backslash is refused on every platform, so that a script is judged alike everywhere. "."
    // and ".." hold no separator but name folders, hence their own tests.
    if (file.find('/') != std::string::npos || file.find('\\') != std::string::npos || file == "." || file == "..") {
      error = "shot takes a plain FILE name, without folders";
      return refused;
    }
    // After the app has quit a shot counts as done without a picture, but only after its arguments
    // were checked, so a malformed command is still refused.
    if (quit_) return done;
    // The callback is expected to fill `error`, which runStream then puts after the line number.
    return options_.shot(*app_, file, error) ? done : LineResult::Failed;
  }
  error = "unknown command " + quotedText(cmd);
  return refused;
}

}  // namespace md
