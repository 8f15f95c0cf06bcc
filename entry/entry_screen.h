#pragma once
// The main screen's two entry states, "first" and "second": the name inputs with their
// prompts, the date lines, the three buttons, the entry check and the readiness rule.
// Both people run the same code on their own index and controls.
#include <array>
#include <string>

#include "app/app.h"
#include "entry/dials.h"
#include "stage/element_ref.h"

namespace md {

class EntryScreen : public Screen {
 public:
  explicit EntryScreen(App& app);

  // The name field, the three date sliders and the three buttons of the person in view.
  void describe(std::vector<SemanticNode>& nodes) const override;
  bool act(const SemanticNode& node, SemanticAction action) override;

  // Puts the entry controls on a fresh main layer and binds their handlers.
  void build(Element& layer);
  // What the reveal works on, as the last build made it.
  const EntryControls& controls() const { return controls_; }

  // Button handlers, bound as person1, person2 and calculate (a press on the button) and
  // person1b, person2b and calculateb (the end of any touch).
  void pressFirstPerson(const EventInfo&);
  void pressSecondPerson(const EventInfo&);
  void pressCalculate(const EventInfo&);
  void releaseFirstPerson(const EventInfo&);
  void releaseSecondPerson(const EventInfo&);
  void releaseCalculate(const EventInfo&);

  // Focus handlers of person p's name input (name1focusIn ... name2focusOut).
  void nameFocusIn(int p);
  void nameFocusOut(int p);
  // StopRotateMeses / StopRotateMeses2: the dial release, then the entry refresh.
  void stopRotate(int p);

  // True when person p is complete; otherwise plays the hint of the first missing item.
  bool entryCheck(int p);
  void readinessRule();
  void entryRefresh(int p);

 private:
  // One person's name and date line as a build made them.
  struct PersonParts {
    ElementRef prompt;       // name_field / name_field2
    ElementRef placeholder;  // its placeholder1
    ElementRef promptHint;   // its guianombre
    ElementRef input;        // name1 / name2
    ElementRef date;         // date1 / date2
  };
  // What one build made; the dials keep their own.
  struct Parts {
    std::array<PersonParts, 2> people;
    std::array<ElementRef, 3> buttons;  // person 1, person 2, the heart
    ElementRef entering[2];  // each person button's lit frame
    ElementRef complete[2];  // and its seal
    ElementRef nameRule;     // the screen's own guianombre
    Machinery machinery;
  };

  void buildPerson(Element& layer, Parts& parts, int p);
  void buildButtons(Element& layer, Parts& parts);
  void handOver(const Parts& parts);
  void setUpEntryState(int p);
  void bindPersonHandlers(int p);
  void showPerson(int p, bool shown);
  void blankTest(int p);
  void setCalculateLook(const std::string& look);
  void setButtonLook(int button, const char* look);
  void markPeople(int entering);
  static bool isComplete(const PersonEntry& e);
  bool inEntryState() const;
  int personInView() const;

  App& app_;
  EntryControls controls_;  // handed to the reveal, made afresh at each build
  std::array<DateControls, 2> dates_;
  Built<Parts> built_;  // empty once the name plate has gone with the main layer
};

}  // namespace md
