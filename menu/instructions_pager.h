#pragma once
// The nine-step instructions pager `instrucciones`: a panel with a title, a picture of the
// control it explains and a text, the arrows `leftstep` / `rightstep` under it, and the
// panel itself as the further forward area `clickadicional`. It holds on every step.
#include "app/app.h"
#include "content/content.h"

namespace md {

class InstructionsPager {
 public:
  // Builds the pager inside `screen` and enters step 1.
  InstructionsPager(App& app, Element& screen, const Texts& texts);

  int pasoinstrucciones() const { return paso_; }
  Element& element() { return root_; }

  // Handlers under their app names.
  void pasoatras(const EventInfo&);
  void pasoalante(const EventInfo&);

 private:
  // Steps outside 1..9 count as the nearest end: no wrap-around.
  void enterStep(int step);
  void drawPage();

  App& app_;
  const Texts& texts_;
  Element& root_;
  Element* title_ = nullptr;
  Element* picture_ = nullptr;
  Element* body_ = nullptr;
  Element* count_ = nullptr;
  int paso_ = 1;
};

}  // namespace md
