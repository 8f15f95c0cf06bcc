/*
 * Holds the picture of each instruction page as a constant table of pieces and returns the one for
 * a given step. Positions are offsets in pixels from the middle of the picture window, with y
 * growing downwards, and they place the middle of a piece. InstructionsPager creates the pieces in
 * table order, so where two overlap the order matters. Captions are content keys looked up when
 * drawn, while literals are shown as they stand.
 */
#include "menu/instruction_pages.h"

namespace md {
namespace {


// The gauge at 0.79 of its size: its pivot, 380/440 down the face, lands 106 px below
// the window's middle; the needle shows 75 % (1.89 degrees a point, from the left).
constexpr PictureItem kWelcome[] = {
    {.artwork = "gauge", .y = -20, .w = 600, .h = 347},
    {.artwork = "flecha", .y = 106, .w = 253, .h = 38, .rotation = 141.75, .anchorX = 296.0 / 320},
};

// The pieces are stacked without touching: the arrow covers y from -186 to -114, the name field
// from -93.5 to -16.5, and the button from 44.5 to 165.5.
constexpr PictureItem kPerson1[] = {
    {.artwork = "hint_arrow", .y = -150, .w = 60, .h = 72},
    {.artwork = "name_field", .y = -55, .w = 640, .h = 77, .caption = "entry.placeholder", .captionSize = 30,
     .ink = kBrassInk},
    {.artwork = "boton1", .look = "on", .y = 105, .w = 242, .h = 121, .caption = "entry.person1", .captionSize = 32},
};

// The dial's upper edge is at 25 - 160 = -135, and the mark ends at -162 + 20 = -142, so it sits 7
// px above the rim. The mark is a separate piece and stays upright while the dial is rotated.
constexpr PictureItem kMonthDial[] = {
    {.artwork = "gear_gold", .x = -270, .y = 90, .w = 150, .h = 150},
    {.artwork = "gear_complex", .x = 270, .y = 80, .w = 170, .h = 170},
    {.artwork = "dial", .y = 25, .w = 320, .h = 320, .rotation = -35},
    {.artwork = "dial_mark", .y = -162, .w = 48, .h = 40},
    {.artwork = "hint_ring", .x = -270, .y = -60, .w = 110, .h = 110},
};

// The month picture mirrored: the gears change sides, the hint ring moves from -270 to 270, and
// the dial is turned the other way. The dial and its mark keep their places, so a change to their
// position belongs in both tables.
constexpr PictureItem kDayDial[] = {
    {.artwork = "gear_complex", .x = -270, .y = 80, .w = 170, .h = 170},
    {.artwork = "gear_gold", .x = 270, .y = 90, .w = 150, .h = 150},
    {.artwork = "dial", .y = 25, .w = 320, .h = 320, .rotation = 50},
    {.artwork = "dial_mark", .y = -162, .w = 48, .h = 40},
    {.artwork = "hint_ring", .x = 270, .y = -60, .w = 110, .h = 110},
};

// The same arrow is used twice, turned by 180 degrees above the year, so the two point in opposite
// ways. The cover reaches 84.5 px either side of the middle and the arrows begin at 103.
constexpr PictureItem kYear[] = {
    {.artwork = "hint_arrow", .y = -140, .w = 62, .h = 74, .rotation = 180},
    {.artwork = "year_cover", .w = 494, .h = 169, .literal = "1990", .captionSize = 96},
    {.artwork = "hint_arrow", .y = 140, .w = 62, .h = 74},
};

// The looks tell the story here: the first person's button is off and the second's is on. At 180
// px either side and 242 px wide, the buttons leave 118 px between them.
constexpr PictureItem kPerson2[] = {
    {.artwork = "name_field", .y = -105, .w = 560, .h = 67, .caption = "entry.placeholder", .captionSize = 26,
     .ink = kBrassInk},
    {.artwork = "boton1", .look = "off", .x = -180, .y = 70, .w = 242, .h = 121, .caption = "entry.person1",
     .captionSize = 32},
    {.artwork = "boton2", .look = "on", .x = 180, .y = 70, .w = 242, .h = 121, .caption = "entry.person2",
     .captionSize = 32},
};

// One button before and after: the left copy is off, the right one has the look "red1". Each inner
// edge is 65 px from the middle and the arrow reaches 48, which leaves 17 px on both sides.
constexpr PictureItem kCalculate[] = {
    {.artwork = "boton3", .look = "off", .x = -190, .y = 5, .w = 250, .h = 219, .caption = "entry.calculate",
     .captionSize = 34},
    {.artwork = "arrow_right", .y = 5, .w = 96, .h = 96},
    {.artwork = "boton3", .look = "red1", .x = 190, .y = 5, .w = 250, .h = 219, .caption = "entry.calculate",
     .captionSize = 34},
};

// The page comes before the medallions and the swipe hint because they lie on it and would
// otherwise be covered. The zodiac signs are literals, since they need no translation.
constexpr PictureItem kResults[] = {
    {.artwork = "side_left", .x = -250, .w = 68, .h = 300},
    {.artwork = "page", .w = 300, .h = 340},
    {.artwork = "medallion", .x = -60, .y = -70, .w = 100, .h = 100, .literal = "\u264C", .captionSize = 44,
     .ink = kBrassLight},
    {.artwork = "medallion", .x = 60, .y = -70, .w = 100, .h = 100, .literal = "\u264E", .captionSize = 44,
     .ink = kBrassLight},
    {.artwork = "side_right", .x = 250, .w = 68, .h = 300},
    {.artwork = "swipe_hint", .y = 110, .w = 220, .h = 100},
};

// The three swatches share one artwork and differ by palette, placed 120 px apart with 20 px
// between them. Only the red one is on, as a single choice would look.
constexpr PictureItem kShareAndMenu[] = {
    {.artwork = "button_wide", .look = "off", .x = -160, .y = -75, .w = 330, .h = 140, .caption = "results.share",
     .captionSize = 32},
    {.artwork = "menubut", .x = 190, .y = -75, .w = 121, .h = 121},
    {.artwork = "swatch", .look = "off", .x = -240, .y = 105, .w = 100, .h = 100, .palette = "blue"},
    {.artwork = "swatch", .look = "on", .x = -120, .y = 105, .w = 100, .h = 100, .palette = "red"},
    {.artwork = "swatch", .look = "off", .x = 0, .y = 105, .w = 100, .h = 100, .palette = "gold"},
    {.artwork = "lang_button", .look = "off", .x = 200, .y = 105, .w = 240, .h = 74, .caption = "instructions.9.languages",
     .captionSize = 30},
};

// The order is the page order, with step 1 at index 0. If kInstructionSteps grew without a new
// entry here, the last step would compile and show an empty picture.
constexpr std::span<const PictureItem> kPictures[kInstructionSteps] = {
    kWelcome, kPerson1, kMonthDial, kDayDial, kYear, kPerson2, kCalculate, kResults, kShareAndMenu,
};

}  // namespace

// Steps count from 1, so step 9 reads index 8, and 0 or 10 gives an empty span. The tables are
// static, so the returned span stays valid.
std::span<const PictureItem> instructionPicture(int step) {
  if (step < 1 || step > kInstructionSteps) return {};
  return kPictures[step - 1];
}

}  // namespace md
