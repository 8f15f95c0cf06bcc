#pragma once
// The calculation state "calculo": the screen made ready, the whole calculation in one
// step, then the score revealed over 21 equal steps while person 2's date winds back to
// zero, the bubbles lighting up and the doors opening onto the results.
#include <array>

#include "app/app.h"
#include "app/doors.h"
#include "app/handoffs/entry_controls.h"
#include "app/handoffs/revealed_texts.h"
#include "reveal/gauge.h"

namespace md {

// The reveal's own fields, set at its first step.
struct RevealPlan {
  double monthStep = 0;   // month-dial turn per step, degrees
  double dayStep = 0;     // day-dial turn per step, degrees
  double yearStep = 0;    // decrease of the year shown per step
  double needleStep = 0;  // needle turn per step, degrees
  double yearShown = 0;   // the drum's year as it runs down
  int goldGearStep = 15;  // each gear's turn per step, degrees
  int mainGearStep = 8;   // applied backwards
  int complexGearStep = 5;
};

inline constexpr int kRevealSteps = 21;

// The plan for person 2's snapped dials and year and the final score.
RevealPlan planReveal(const AppState& s);

class Reveal : public Screen {
 public:
  Reveal(App& app, Doors& doors, const EntryControls& entry);

  // Puts the gauge on a fresh main layer, over the entry controls.
  void build(Element& layer);
  // What the results header takes over from the main screen.
  RevealedTexts& revealedTexts() { return revealed_; }
  // The score, once the needle has come to rest.
  void describe(std::vector<SemanticNode>& nodes) const override;

 private:
  const GaugeParts& gauge() const;
  void step(int offset);
  void prepareScreen();
  void writeLines();
  void setUpReveal();
  void revealStep();
  void showScoreAndBubbles();
  void openDoors(int k);

  App& app_;
  Doors& doors_;
  const EntryControls& entry_;
  Built<GaugeParts> gauge_;  // empty once the gauge's face has gone with the main layer
  RevealedTexts revealed_;
  RevealPlan plan_;
};

}  // namespace md
