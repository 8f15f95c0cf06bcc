#pragma once
// The app's spine: start-up, the intro, the main-screen set-up, the doors between the
// main screen and the inner screens, the menu button and the Back key.
#include "app/app.h"
#include "app/doors.h"
#include "app/handoffs/backdrop.h"
#include "stage/element_ref.h"

namespace md {

class Shell : public Screen {
 public:
  explicit Shell(App& app);

  Doors& doors() { return doors_; }
  Backdrop& backdrop() { return backdrop_; }

  // The menu button, while a person is being entered.
  void describe(std::vector<SemanticNode>& nodes) const override;

  // Handlers (openMenu is bound as abrirmenu, buttonPressed under its own name).
  void openMenu(const EventInfo&);
  void buttonPressed(const EventInfo&);
  void onAdLoaded(AdType type);

  // The main-screen set-up's two halves: the first clears the layers and puts the menu
  // button on a fresh main layer (returned); the second binds the Shell's handlers, after
  // the screens' own controls have bound theirs.
  Element& beginMainScreen();
  void finishMainScreen();

  // The Shell's part of opening the menu: the main screen hides and the doors open.
  void menuOpening(int offset);

 private:
  void startup();
  void buildIntro();
  void doorClosing(int offset);
  void shareOutcome(const ShareOutcome& outcome);

  App& app_;
  Doors doors_;
  Backdrop backdrop_{doors_, nullptr};
  ElementRef menubut_;
  Maybe<std::string> storedSkin;
  Maybe<std::string> storedLanguage;
};

}  // namespace md
