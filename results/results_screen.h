#pragma once
// The results screen in its English (`results`) and Spanish ("resultados") copies: the
// header with names, dates and score, the strip of four pages with its drag and side taps,
// and the exit, restart and share buttons. Only the copy of the language in force on
// arrival is built; its controls carry the suffix 2 in Spanish.
#include "app/app.h"
#include "app/handoffs/revealed_texts.h"
#include "results/share_card.h"
#include "stage/element_ref.h"

namespace md {

class ResultsScreen : public Screen {
 public:
  ResultsScreen(App& app, RevealedTexts& revealed);

  // Handlers, bound as beginmove, duringmove, endmove, pasapaginaizquierda,
  // pasapaginaderecha, botonleave and botonreturn (with "2" on the Spanish copy); `copy` is
  // 0 for the English copy, 1 for the Spanish.
  void beginDrag(int copy, const EventInfo& e);
  void moveDrag(int copy, const EventInfo& e);
  void endDrag(int copy, const EventInfo& e);
  void turnToNextPage(int copy);
  void turnToPreviousPage(int copy);
  void quitApp();
  void startAgain();

  // The header's names, dates and score, the four pages (the one in view with its texts)
  // and the three buttons; a page's activate brings it, increase and decrease turn one page.
  void describe(std::vector<SemanticNode>& nodes) const override;
  bool act(const SemanticNode& node, SemanticAction action) override;

 private:
  // The controls of the copy on screen.
  struct Shown {
    int copy = 0;
    ElementRef backdrop;  // the parent of all below
    ElementRef header;
    ElementRef strip;
    ElementRef left;
    ElementRef right;
    ElementRef leftNumber;   // the page each side area brings
    ElementRef rightNumber;
    ElementRef marks[4];  // one per page, the shown one lit
    ElementRef buttons[3];  // exit, restart, share
    ElementRef flipper;
    ElementRef swipeHint;
    bool dragging = false;         // a touch began on the strip and has not ended
    bool turnedOnRelease = false;  // the touch that just ended turned the page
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
  Built<Shown> shown_;  // empty once its backdrop has gone with the results layer
  ShareCard card_;
};

}  // namespace md
