#pragma once
// What shows the skin behind every screen: the cover the Shell lays at start-up and the
// doors. The Shell owns both; the skin screen is handed this to show a new skin at once.
#include <string>

#include "app/doors.h"
#include "stage/element_ref.h"

namespace md {

struct Backdrop {
  Doors& doors;
  ElementRef cover;  // backgroundcover

  void showSkin(const std::string& skin) {
    if (cover) cover->look = skin;
    doors.setSkin(skin);
  }
};

}  // namespace md
