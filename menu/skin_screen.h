#pragma once
// The skin screen (menu entry 3), one per language copy: six colour buttons that are also
// their own indicators, and a small pair of doors showing the chosen skin.
#include <array>

#include "app/app.h"
#include "app/handoffs/backdrop.h"
#include "menu/menu_copies.h"
#include "stage/element_ref.h"

namespace md {

class SkinScreen {
 public:
  SkinScreen(App& app, Backdrop& backdrop, Element& screen, const MenuCopy& copy);

  // Runs after the common menu-screen set-up on every entry.
  void setUp();
  // cambiocolor1 .. cambiocolor6 (cambiocolor1b .. on the Spanish copy); n is 0 to 5.
  void pickSwatch(int n);

 private:
  // Lights the button of `skin` and none for a name outside the six.
  void light(const std::string& skin);
  void showPreview(const std::string& skin);

  App& app_;
  Backdrop& backdrop_;
  const MenuCopy& copy_;
  std::array<ElementRef, 6> swatches_{};
  ElementRef preview_[2];
};

}  // namespace md
