#pragma once
// The entry screen's controls that the reveal works on: it hides the buttons and prompts,
// shows person 2's date, writes the date lines and turns the dials, the drum and the gears
// back. The entry screen owns this and fills it at every start; the composition hands it to
// the reveal, which outlives no screen it names.
#include <array>

#include "stage/element.h"

namespace md {

// Shared by both people's dials and drums.
struct Machinery {
  Element* maingear = nullptr;
  Element* goldgear = nullptr;
  Element* complexgear = nullptr;
  Element* clicks = nullptr;
};

struct PersonControls {
  Element* prompt = nullptr;      // name_field / name_field2
  Element* monthDial = nullptr;   // meses_mc / meses_mc2
  Element* dayDial = nullptr;     // dias_mc / dias_mc2
  Element* yearDrum = nullptr;    // year_cover / year_cover2
  Element* yearDigits = nullptr;  // the drum's numbers
  Element* dateLine = nullptr;    // date1 / date2
};

struct EntryControls {
  std::array<Element*, 3> buttons{};  // person 1, person 2, the heart
  std::array<PersonControls, 2> people{};
  Machinery machinery;
};

}  // namespace md
