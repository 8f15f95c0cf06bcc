#pragma once
// One person's birth-date controls: the month dial, the day dial and the year drum, with
// the gears and the ratchet that both people share.
#include <array>
#include <optional>
#include <span>
#include <string>

#include "app/app.h"
#include "app/handoffs/entry_controls.h"
#include "app/entry_texts.h"
#include "app/layout.h"
#include "entry/dial_tables.h"
#include "stage/element_ref.h"

namespace md {

enum class DateControl { Month, Day, Year };

// The finger's angle about an element's stage position, in screen degrees (-180..180,
// 0 pointing right, clockwise positive).
double fingerAngle(const Element& about, double x, double y);

// The drum while dragging: a leading "0" below 1000.
std::string drumDigits(Year year);

// The drum's step: one year per move event, once the finger is more than this far from
// where the last step left it.
inline constexpr double kYearStepPixels = 50;

class DateControls {
 public:
  DateControls(App& app, int person, const Machinery& machinery);
  DateControls(const DateControls&) = delete;
  DateControls& operator=(const DateControls&) = delete;

  // Makes this person's dials and drum on the main layer, in the language in force.
  void build(Element& layer);
  void setShown(bool shown);

  // The handlers: a touch start on each control, any move, and the release's dial work
  // up to the month name (the entry refresh follows it).
  void touchStart(DateControl control, const EventInfo& e);
  void move(const EventInfo& e);
  void release();

  // Entering an entry state with a stored name shows the last snapped date again.
  void showStored();
  void clearPercent();

  // The three controls as sliders, labelled for person 1 or 2 in the language in force.
  void describe(std::vector<SemanticNode>& nodes) const;
  // The control whose element is named `id`; none when it is not one of this person's.
  std::optional<DateControl> controlNamed(std::string_view id) const;
  // One step of a control by a finger, as a person would make it: a dial turned one sector
  // on to the next month or day (or back) and let go, the drum dragged one year.
  void step(DateControl control, int direction);

  Element* target(DateControl control) const;
  Element* hint(DateControl control) const;
  Element* control(DateControl control) const;
  Element* yearDigits() const;

 private:
  // What tells the two dials apart: their table, their fields and their gear factors.
  struct DialKind {
    DialInUse mode;  // the activeDial value while it turns
    const char* element;
    const char* targetName;
    const char* hintName;
    std::span<const DialSector> (*table)();
    Maybe<double> PersonEntry::*angle;  // the angle as shown
    Maybe<double> PersonEntry::*snap;
    Maybe<int> PersonEntry::*number;
    bool PersonEntry::*touched;
    double mainFactor, goldFactor, complexFactor;
    const char* tick;  // the ratchet's sound for a sector passed
  };
  struct Dial {
    const DialKind* kind = nullptr;
    ElementRef disc;
    ElementRef target;
    ElementRef hint;
    double offset = 0;  // minus the finger angle at the touch start
    double deg = 0;     // the finger angle at the last move
  };
  // What one build made, with the drag that works on it.
  struct Parts {
    std::array<Dial, 2> dials;
    ElementRef drum;
    ElementRef numbers;
    ElementRef percent;
    ElementRef yearTarget;
    ElementRef yearHint;
    double yearDragStart = 0;
    double drumDegrees = 0;
  };
  static const std::array<DialKind, 2> kDialKinds;

  PersonEntry& entry() const;
  std::string suffix() const;
  static Dial& dial(Parts& parts, DateControl c);
  // The control's dial in the build, or none.
  const Dial* dial(DateControl c) const;
  void buildDial(Element& layer, Dial& d, const layout::Spot& spot, Language language);
  void buildDrum(Element& layer, Parts& parts);
  void turnDial(Dial& d, const EventInfo& e);
  void snapDial(Dial& d);
  void stepDial(Dial& d, int direction);
  void dragYear(Parts& parts, const EventInfo& e);
  // One step of the ratchet: heard (each dial and the drum with a tick of its own) and felt.
  void ratchet(std::string_view sound);
  void playClicks();
  void stopClicks();

  App& app_;
  int person_;
  const Machinery& machinery_;
  Built<Parts> built_;  // empty once the drum has gone with the main layer
};

}  // namespace md
