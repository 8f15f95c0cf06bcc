#pragma once
// The menu: its opening behind the doors, the main menu with its five entries and two
// home buttons, and the four menu screens (the instructions, how the score is made, skins,
// language) with their back button, built in the copy of the language in force.

#include "app/app.h"
#include "app/handoffs/backdrop.h"
#include "menu/menu_copies.h"
#include "stage/element_ref.h"

namespace md {

class MenuScreen : public Screen {
 public:
  // The cover and the doors are the Shell's: a new skin shows on them at once.
  MenuScreen(App& app, Backdrop& backdrop);
  ~MenuScreen() override;

  // Handlers, bound as screenmenu1 .. screenmenu4 (openMenuScreen(1 .. 4)), salirmenu and
  // regresaralmenu.
  void openMenuScreen(int entry);
  void leaveMenu(const EventInfo&);
  void backToMainMenu(const EventInfo&);

  // What the screen in view shows: its texts, and each control a tap works as a button.
  void describe(std::vector<SemanticNode>& nodes) const override;

  // Builds the menu layer afresh, with every screen of the menu on it, each in its look.
  void build();
  // The pager's step, while the instructions are open.
  void addDumpFields(nlohmann::json& state) const;

 private:
  struct Parts;  // the elements of one opening of the menu, gone with the menu layer
  struct CopyParts;

  // What the menu layer holds, built when it holds nothing of the menu.
  Parts& built();
  // The four menu screens in `copy`'s language, in place of any other copy's.
  void buildScreens(const MenuCopy& copy);
  void labelMainMenu();
  void mainMenuSetup();
  void menuScreenSetup(int entry, const MenuCopy& copy);
  void showOnly(Element* screen);

  App& app_;
  Backdrop& backdrop_;
  Built<Parts> built_;
};

}  // namespace md
