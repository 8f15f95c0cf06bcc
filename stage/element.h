#pragma once
// The headless model of one drawn thing on the touch UI: an element with a named look,
// a pivot position, rotation, opacity, visibility and children; optionally a text, a
// one-line text input, and a clip (an animation with labelled segments).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace md {

enum class Align { Left, Center, Right };

struct TextStyle {
  std::string font = "body";  // an embedded font: body, body-bold, condensed-bold, display, card (the share card's face)
  double size = 40;
  std::uint32_t color = 0xFFF6E0;  // 0xRRGGBB
  double letterSpacing = 0;
  double lineSpacing = 0;  // extra pixels between lines (negative draws them closer)
  Align align = Align::Left;
  bool wrap = false;        // wrap to the box width; otherwise lines only break at "\n"
  double minSize = 0;       // when above 0, the text shrinks down to this size to fit its box
  bool ellipsis = false;    // what still does not fit at the smallest size ends in "…"
  double lineClearance = 0;  // above 0: a line whose marks (over a capital, under the line
                             // above) bring its ink closer than this to the ink above moves
                             // down by as much; lines without marks keep their spacing
  bool operator==(const TextStyle&) const = default;
  // Feeds every field that operator== compares to `h` (anything with add() for text,
  // numbers and flags), so caches keyed by a style hash what they compare.
  template <class Hash>
  void hashInto(Hash& h) const {
    h.add(font);
    for (double v : {size, letterSpacing, lineSpacing, minSize, lineClearance}) h.add(v);
    h.add(static_cast<std::uint64_t>(color));
    h.add(static_cast<std::uint64_t>(align));
    h.add(wrap);
    h.add(ellipsis);
  }
};

// An animation made of labelled segments played one frame per tick. A segment that ends
// either loops or hands over to the rest segment, where the clip stops.
struct ClipSegment {
  std::string label;
  int length = 1;
  bool loop = false;
};

// How a clip hidden at rest shows while it plays: a hint swells and fades back (pulse), a
// flash fades out.
enum class ClipMotion { Pulse, Fade };

struct Clip {
  std::vector<ClipSegment> segments;
  std::string rest;        // where the clip settles when a segment ends
  int segment = 0;         // index into segments
  int frame = 0;           // frame within the segment
  bool playing = false;
  bool hiddenAtRest = false;  // hints and flashes show only while they play
  ClipMotion motion = ClipMotion::Pulse;

  const ClipSegment* find(std::string_view label) const;
  const std::string& label() const;  // the current segment's label
  // Progress through the current segment, 0 at its first frame.
  double progress() const;
};

enum class Event { TouchBegin, TouchMove, TouchEnd, Tap, KeyDown, FocusIn, FocusOut };

// Tab onward move and work the controls from a keyboard (the app's accessibility layer
// hears them); the stage itself only knows Back, Enter and Backspace.
enum class Key { Back, Enter, Backspace, Other, Tab, ShiftTab, Up, Down, Left, Right, Space, PageUp, PageDown };

struct EventInfo {
  Event event;
  double x = 0, y = 0;  // stage coordinates of the touch
  Key key = Key::Other;
  bool* suppressDefault = nullptr;  // key events: set true to cancel the platform default
};

using Handler = std::function<void(const EventInfo&)>;

struct Binding {
  std::string name;
  Event event;
  Handler fn;
};

class Element {
 public:
  explicit Element(std::string name = {}) : name(std::move(name)) {}
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  std::string name;
  std::string artwork;  // asset id; empty draws nothing but its text
  std::string look;     // the named look shown: "on", "off", a skin name, "english" ...
  std::string palette;  // skin palette for a template artwork; empty takes the look
  double x = 0, y = 0;  // pivot, relative to the parent's pivot
  double width = 0, height = 0;
  double anchorX = 0.5, anchorY = 0.5;  // the pivot within the element's own box
  double opacity = 1;
  bool visible = true;

  double rotation() const { return rotation_; }
  // Held in -180..180, as the display does.
  void setRotation(double degrees);
  void rotateBy(double degrees) { setRotation(rotation_ + degrees); }

  // Text (drawn when hasText).
  bool hasText = false;
  std::string text;
  TextStyle style;

  // One-line text input.
  bool isInput = false;
  bool focused = false;
  std::string composition;  // IME text being composed, shown after the text
  std::function<std::string(std::string_view)> inputFilter;  // applied to the whole text after each edit

  std::optional<Clip> clip;

  Element* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Element>>& children() const { return children_; }
  Element& add(std::unique_ptr<Element> child);
  Element& add(std::string childName);
  // Both tell the tree's root of every element that leaves it.
  std::unique_ptr<Element> detach(Element& child);
  void clearChildren();
  Element* child(std::string_view childName) const;

  // Shown: this element and all its ancestors are visible.
  bool shown() const;
  // Pivot on the stage, through the parents' positions and rotations.
  void stagePosition(double& sx, double& sy) const;
  double stageRotation() const;
  // The element's own box on the stage (rotation ignored): left, top, right, bottom.
  struct Box {
    double left, top, right, bottom;
    bool contains(double px, double py) const { return px >= left && px <= right && py >= top && py <= bottom; }
  };
  Box stageBounds() const;

  const std::vector<Binding>& bindings() const { return bindings_; }
  bool hasHandler(Event e) const;
  // Creation order within the tree: later elements draw and take touches above earlier ones.
  // The tree's root (the stage's) hands the numbers out, so every stage counts its own.
  std::uint64_t serial() const { return serial_; }

 private:
  friend class Stage;
  friend class ElementRef;
  void leaving(Element& subtree);

  double rotation_ = 0;
  Element* parent_ = nullptr;
  std::vector<std::unique_ptr<Element>> children_;
  std::vector<Binding> bindings_;
  std::uint64_t serial_ = 0;
  std::uint64_t lastSerial_ = 0;  // on a root: the last serial handed out in its tree
  std::function<void(Element&)> onLeave_;  // on a root: told of each element leaving its tree
  std::shared_ptr<const bool> life_;        // made for the first ElementRef; gone with the element
};

double normalizeDegrees(double degrees);

}  // namespace md
