#pragma once
// The entry screen's controls that the reveal works on: it hides the buttons and prompts,
// shows person 2's date, writes the date lines and turns the dials, the drum and the gears
// back. The entry screen owns this and fills it at every start; the composition hands it to
// the reveal, which outlives no screen it names.
#include <array>

#include "stage/element_ref.h"

namespace md {

// Shared by both people's dials and drums.
struct Machinery {
  ElementRef mainGear;
  ElementRef goldGear;
  ElementRef complexGear;
  ElementRef clicks;
};

struct PersonControls {
  ElementRef prompt;      // name_field / name_field2
  ElementRef monthDial;   // meses_mc / meses_mc2
  ElementRef dayDial;     // dias_mc / dias_mc2
  ElementRef yearDrum;    // year_cover / year_cover2
  ElementRef yearDigits;  // the drum's numbers
  ElementRef dateLine;    // date1 / date2
};

struct EntryControls {
  std::array<ElementRef, 3> buttons{};  // person 1, person 2, the heart
  std::array<PersonControls, 2> people{};
  Machinery machinery;
};

}  // namespace md
