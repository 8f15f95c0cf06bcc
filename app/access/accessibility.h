#pragma once
// The app as a screen reader and a keyboard meet it: the description of the screen in view
// (kept current, with a generation that grows only when it changes), the keyboard's focus
// and its ring, and the actions, each carried out as the touch it stands for.
#include <string>
#include <string_view>
#include <vector>

#include "app/access/semantics.h"
#include "stage/element_ref.h"

namespace md {

class App;
class Stage;

// A text of the content in the language in force (the words only a screen reader says).
std::string spokenText(const App& app, std::string_view key);
// The score of the last calculation as it is said: "Score: 54%".
std::string spokenScore(const App& app);
// A tap on the middle of a box, through the stage as a finger's.
void tapMiddleOf(Stage& stage, const Element::Box& box);

class Accessibility {
 public:
  explicit Accessibility(App& app);

  // Makes the focus ring, hidden, on the effects layer.
  void build(Element& effects);

  // The description as it stands now; rebuilt at each call, its generation grows on a change.
  const Semantics& refresh();
  const Semantics& current() const { return semantics_; }

  // Carries out an action on the node `id`; false when there is no such node or it takes
  // no such action.
  bool act(std::string_view id, SemanticAction action);
  // Tab and Shift+Tab move the focus, the arrows and Page Up/Down move the focused slider
  // or page, Enter and Space activate the focused control. False when the key is not taken.
  bool keyDown(Key key);
  // The focus on the node `id` ("" or an unknown id takes it away), as the browser's own
  // focus moves; a text field taking the focus is tapped, as a person would.
  void focus(std::string_view id);
  // A real touch: the ring goes, as a keyboard's focus does when the pointer takes over.
  void touched();
  // The wheel over a slider, else the focused one, moves it a step per notch, up increasing.
  void wheel(double x, double y, double dy);

  // Words for a screen reader alone, never shown.
  void announce(std::string text);

  // After a tick: the ring follows its control, and goes with it.
  void afterTick();

 private:
  const SemanticNode* find(std::string_view id) const;
  void moveFocus(int step);
  void placeRing();

  App& app_;
  Semantics semantics_;
  std::vector<SemanticNode> scratch_;
  ElementRef ring_;
};

}  // namespace md
