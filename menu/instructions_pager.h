#pragma once
// The nine-step instructions pager `instrucciones`: a panel with a title, a picture of the
// control it explains and a text, the arrows `leftstep` / `rightstep` under it, and the
// panel itself as the further forward area `clickadicional`. It holds on every step.
#include "app/app.h"
#include "content/content.h"
#include "stage/element_ref.h"

namespace md {

class InstructionsPager {
 public:
  // Builds the pager inside `screen` and enters step 1.
  InstructionsPager(App& app, Element& screen, const Texts& texts);

  int instructionStep() const { return step_; }
  // The pager's panel; none once its screen is gone.
  Element* element() { return root_; }

  // Handlers, bound as pasoatras and pasoalante.
  void showPreviousPage(const EventInfo&);
  void showNextPage(const EventInfo&);

 private:
  // Steps outside 1..9 count as the nearest end: no wrap-around.
  void enterStep(int step);
  void drawPage();

  App& app_;
  const Texts& texts_;
  ElementRef root_;
  ElementRef title_;
  ElementRef picture_;
  ElementRef body_;
  ElementRef count_;
  int step_ = 1;
};

}  // namespace md
