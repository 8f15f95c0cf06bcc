#pragma once
// The results screen in its English (`results`) and Spanish ("resultados") copies: the
// header with names, dates and score, the strip of four pages with its drag and side taps,
// and the exit, restart and share buttons. Only the copy of the language in force on
// arrival is built; its controls carry the suffix 2 in Spanish.
#include <optional>

#include "app/app.h"
#include "app/revealed_texts.h"
#include "results/share_card.h"

namespace md {

class ResultsScreen : public Screen {
 public:
  ResultsScreen(App& app, RevealedTexts& revealed);

  // Handlers, bound under the app's handler names (the side taps are pasapaginaizquierda
  // and pasapaginaderecha); `copy` is 0 for the English copy, 1 for the Spanish.
  void beginmove(int copy, const EventInfo& e);
  void duringmove(int copy, const EventInfo& e);
  void endmove(int copy, const EventInfo& e);
  void turnToNextPage(int copy);
  void turnToPreviousPage(int copy);
  void botonleave();
  void botonreturn();

  // The header's names, dates and score, the four pages (the one in view with its texts)
  // and the three buttons; a page's activate brings it, increase and decrease turn one page.
  void describe(std::vector<SemanticNode>& nodes) const override;
  bool act(const SemanticNode& node, SemanticAction action) override;

  // Forgets the controls of the results layer, once the main-screen set-up has emptied it.
  void forget();

 private:
  // The controls of the copy on screen.
  struct Shown {
    int copy = 0;
    Element* backdrop = nullptr;  // the parent of all below
    Element* header = nullptr;
    Element* strip = nullptr;
    Element* left = nullptr;
    Element* right = nullptr;
    Element* leftNumber = nullptr;   // the page each side area brings
    Element* rightNumber = nullptr;
    Element* marks[4] = {nullptr, nullptr, nullptr, nullptr};  // one per page, the shown one lit
    Element* buttons[3] = {nullptr, nullptr, nullptr};  // exit, restart, share
  };

  void arrive(int copy);
  void build(int copy);
  Element& buildButton(Element& parent, const char* base, int copy, const char* labelKey, int slot);
  void buildHeader(Element& backdrop);
  void bindStrip(int copy);
  // The release rule, after the side areas are back: turn one page or snap back.
  void settle(int copy);
  void turnTo(int copy, int page);
  // The page marks and the side areas' numbers for the page in view.
  void showPage(int page);
  void stopSwipeHint();
  // Any touch end: a drag that left the strip settles anyway, pressed buttons come up.
  void releaseTouch();

  App& app_;
  RevealedTexts& revealed_;
  std::optional<Shown> shown_;
  bool dragging_ = false;         // a touch began on the strip and has not ended
  bool turnedOnRelease_ = false;  // the touch that just ended turned the page
  Element* flipper_ = nullptr;
  Element* swipeHint_ = nullptr;
  ShareCard card_;
};

}  // namespace md
