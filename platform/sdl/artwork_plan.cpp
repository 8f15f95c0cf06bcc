/*
 * Supplies a fixed list of artwork files, each with a width, a height and a last string that is
 * empty or a colour name. The rows are grouped by the screen that shows them, from the intro to
 * the menu screens, and the span keeps that order. A file comes back with a new size wherever
 * another screen draws it larger or smaller.
 */
#include "platform/sdl/artwork_plan.h"

namespace md::sdl {

// The span points into static storage, so it stays valid for the whole run and callers may keep it
// without copying the rows.
std::span<const PlannedArtwork> artworkPlan() {
  // Rows that repeat a file are not duplicates, because the size differs: the gauge stands at 760,
  // 600 and 440 wide. Parts drawn with it shrink by the same factor, so flecha at 320 x 48 becomes
  // 320 * 440 / 760 = 185.263 by 27.7895, which is why sizes need not be whole.
  static constexpr PlannedArtwork kPlan[] = {
    // The intro, then the main screen.
    {"assets/intro.svg", 960, 1704, ""},
    {"assets/backgroundcover.svg", 960, 1704, ""},
    {"assets/menubut.svg", 110, 110, ""},
    {"assets/gear_main.svg", 300, 300, ""},
    {"assets/gear_gold.svg", 200, 200, ""},
    {"assets/gear_complex.svg", 240, 240, ""},
    {"assets/name_field.svg", 800, 96, ""},
    {"assets/dial.svg", 380, 380, ""},
    {"assets/year_cover.svg", 380, 130, ""},
    {"assets/dial_mark.svg", 60, 50, ""},
    {"assets/boton1@off.svg", 220, 110, ""},
    {"assets/boton2@off.svg", 220, 110, ""},
    {"assets/boton3@off.svg", 190, 166, ""},
    {"assets/gauge.svg", 760, 440, ""},
    {"assets/flecha.svg", 320, 48, ""},
    // Its hints and pressed buttons.
    {"assets/hint_arrow.svg", 60, 72, ""},
    {"assets/boton1@on.svg", 242, 121, ""},
    {"assets/hint_ring.svg", 110, 110, ""},
    // The reveal and the results.
    {"assets/overlay.svg", 960, 1704, ""},
    {"assets/gate1.svg", 480, 1704, ""},
    {"assets/gate2.svg", 480, 1704, ""},
    {"assets/boton3@red1.svg", 190, 166, ""},
    {"assets/bubble@off.svg", 84, 84, ""},
    {"assets/bubble@on.svg", 84, 84, ""},
    {"assets/results_bg.svg", 960, 1704, ""},
    {"assets/page.svg", 900, 1020, ""},
    {"assets/medallion.svg", 130, 130, ""},
    {"assets/side_left.svg", 90, 400, ""},
    {"assets/side_right.svg", 90, 400, ""},
    {"assets/button_wide@off.svg", 260, 110, ""},
    {"assets/swipe_hint.svg", 220, 100, ""},
    {"assets/divider.svg", 12, 150, ""},
    {"assets/flipper.svg", 960, 1020, ""},
    {"assets/medallion.svg", 170, 170, ""},
    {"assets/divider.svg", 12, 160, ""},
    // The menu and its screens.
    {"assets/menu_bg.svg", 960, 1704, ""},
    {"assets/menu_button@off.svg", 680, 130, ""},
    {"assets/round_button.svg", 110, 110, ""},
    {"assets/instr_panel.svg", 880, 900, ""},
    {"assets/gauge.svg", 600, 347, ""},
    {"assets/flecha.svg", 253, 38, ""},
    {"assets/arrow_left.svg", 120, 120, ""},
    {"assets/arrow_right.svg", 120, 120, ""},
    {"assets/back_button.svg", 110, 110, ""},
    {"assets/name_field.svg", 640, 77, ""},
    {"assets/gear_gold.svg", 150, 150, ""},
    {"assets/gear_complex.svg", 170, 170, ""},
    {"assets/dial.svg", 320, 320, ""},
    {"assets/dial_mark.svg", 48, 40, ""},
    {"assets/page.svg", 860, 975, ""},
    {"assets/gauge.svg", 440, 255, ""},
    {"assets/flecha.svg", 185.263, 27.7895, ""},
    {"assets/swatch@on.svg", 170, 170, ""},
    {"assets/swatch@off.svg", 170, 170, "red"},
    {"assets/swatch@off.svg", 170, 170, "blue"},
    {"assets/swatch@off.svg", 170, 170, "black"},
    {"assets/swatch@off.svg", 170, 170, "green"},
    {"assets/swatch@off.svg", 170, 170, "purple"},
    {"assets/swatch@off.svg", 170, 170, "gold"},
    {"assets/gate1.svg", 120, 426, ""},
    {"assets/gate2.svg", 120, 426, ""},
    {"assets/lang_button@off.svg", 420, 130, ""},
    {"assets/lamp@on.svg", 76, 76, ""},
    {"assets/lamp@off.svg", 76, 76, ""},
  };
  // The length comes from the array itself, so adding or removing a row needs no count changed.
  return kPlan;
}

}  // namespace md::sdl
