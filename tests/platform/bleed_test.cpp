/*
 * Checks which parts of the backdrops are drawn into the room between the stage and the window's
 * edges. bleedStrips gets a list of pictures, the stage's rectangle and the window's size, and its
 * strips are compared as text, so no renderer is needed. Without bleed artwork a picture's
 * outermost row or column is stretched over the room; with it, a piece of a prepared band is
 * copied instead. The last test covers the rectangles of the room itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/render/bleed.h"

namespace md::sdl {
namespace {

// Stand-ins for textures: only their pixel sizes are read.
SDL_Texture* const kBackdrop = reinterpret_cast<SDL_Texture*>(0x10);   // 480 x 852
SDL_Texture* const kLeaf = reinterpret_cast<SDL_Texture*>(0x20);       // 240 x 852
SDL_Texture* const kButton = reinterpret_cast<SDL_Texture*>(0x30);     // 100 x 50

// Handed to bleedStrips as its way to learn a texture's size. The pointers are compared and never
// followed, as they point at nothing.
void sizeOf(SDL_Texture* t, int& w, int& h) {
  w = t == kBackdrop ? 480 : t == kLeaf ? 240 : 100;
  h = t == kBackdrop ? 852 : t == kLeaf ? 852 : 50;
}

// An item is opaque unless told otherwise; one that is not gives strips that blend.
DrawItem picture(SDL_Texture* t, float x, float y, float w, float h, bool opaque = true) {
  DrawItem i;
  i.texture = t;
  i.rect = {x, y, w, h};
  i.opaque = opaque;
  return i;
}

// In a 480 x 1000 window: room above and below; in a 1000 x 852 window: room either side.
const SDL_Rect kTall{0, 74, 480, 852};
// The stage is centred: 1000 - 480 leaves 520, so 260 on each side. In the tall window 1000 - 852
// leaves 148, so 74 above and below.
const SDL_Rect kWide{260, 0, 480, 852};

// One call of bleedStrips: the pictures in drawing order, the stage within a window of w x h, and
// the strips expected in the form text() writes.
struct StripCase {
  const char* what;
  std::vector<DrawItem> items;
  SDL_Rect stage;
  int w, h;
  std::string strips;
};

// Writes each strip as texture, source and target. The texture is its made-up address in decimal,
// so 0x10 reads 16, 0x20 reads 32 and 0x40 reads 64; a "b" after it marks blending. The order of
// the strips counts, since the whole text is compared.
std::string text(const std::vector<BleedStrip>& strips) {
  std::string out;
  for (const BleedStrip& s : strips)
    out += std::to_string(reinterpret_cast<std::uintptr_t>(s.texture)) + (s.blend ? "b" : "") + " [" +
           std::to_string(s.source.x) + "," + std::to_string(s.source.y) + " " + std::to_string(s.source.w) + "x" +
           std::to_string(s.source.h) + "] -> [" + std::to_string(s.target.x) + "," + std::to_string(s.target.y) + " " +
           std::to_string(s.target.w) + "x" + std::to_string(s.target.h) + "]; ";
  return out;
}

TEST(Bleed, OnlyBackdropsRestingAgainstTheStagesEdgeCarryOnBeyondIt) {
  const SDL_Rect tall = kTall, wide = kWide;
  // Placed just like the backdrop that does carry on, so the angle alone, or the alpha below, can
  // be what rules it out.
  DrawItem turned = picture(kBackdrop, 0, 74, 480, 852);
  turned.angle = 3;
  DrawItem faded = picture(kBackdrop, 0, 74, 480, 852);
  faded.alpha = 128;
  // The leaf at x = -40 has 40 of its 240 pixels off the stage, so its strip starts at source
  // column 40 and is 200 wide. At x = -100 only 140 of the edge's 480 pixels are covered, which is
  // too few. The picture at y = 80 misses the top edge at 74 but ends at 80 + 846 = 926, the
  // bottom edge, so it carries on downwards only.
  const StripCase cases[] = {
      {"a backdrop in a tall window: its top row up, its bottom row down",
       {picture(kBackdrop, 0, 74, 480, 852)}, tall, 480, 1000,
       "16 [0,0 480x1] -> [0,0 480x74]; 16 [0,851 480x1] -> [0,926 480x74]; "},
      {"a backdrop in a wide window: its edge columns out to the sides",
       {picture(kBackdrop, 260, 0, 480, 852)}, wide, 1000, 852,
       "16 [0,0 1x852] -> [0,0 260x852]; 16 [479,0 1x852] -> [740,0 260x852]; "},
      {"the stage fills the window: nothing", {picture(kBackdrop, 0, 0, 480, 852)}, {0, 0, 480, 852}, 480, 852, ""},
      {"a door leaf sliding in from the left: up and down over its part on the stage, never sideways",
       {picture(kLeaf, 160, 0, 240, 852)}, wide, 1000, 852, ""},
      {"a door leaf sliding in, in a tall window: over its part on the stage", {picture(kLeaf, -40, 74, 240, 852)},
       tall, 480, 1000, "32 [40,0 200x1] -> [0,0 200x74]; 32 [40,851 200x1] -> [0,926 200x74]; "},
      {"a door leaf only starting in: too little of the edge to be a backdrop", {picture(kLeaf, -100, 74, 240, 852)},
       tall, 480, 1000, ""},
      {"a closed door leaf rests against the side", {picture(kLeaf, 260, 0, 240, 852)}, wide, 1000, 852,
       "32 [0,0 1x852] -> [0,0 260x852]; "},
      {"a small control at the edge", {picture(kButton, 0, 74, 100, 50)}, tall, 480, 1000, ""},
      {"a picture short of the edge", {picture(kBackdrop, 0, 80, 480, 846)}, tall, 480, 1000,
       "16 [0,851 480x1] -> [0,926 480x74]; "},
      {"a turned or faded picture", {turned, faded}, tall, 480, 1000, ""},
      {"a veil over a backdrop blends over its bleed",
       {picture(kBackdrop, 0, 74, 480, 852), picture(kBackdrop, 0, 74, 480, 852, false)}, tall, 480, 1000,
       "16 [0,0 480x1] -> [0,0 480x74]; 16 [0,851 480x1] -> [0,926 480x74]; "
       "16b [0,0 480x1] -> [0,0 480x74]; 16b [0,851 480x1] -> [0,926 480x74]; "},
  };
  // Strips follow the pictures' order, so a veil's blended strips come after those of the backdrop
  // beneath it.
  for (const StripCase& c : cases) EXPECT_EQ(text(bleedStrips(c.items, c.stage, c.w, c.h, &sizeOf)), c.strips) << c.what;
}

TEST(Bleed, ABackdropWithBleedArtworkShowsItsBandOverThePartOfTheEdgeItCovers) {
  SDL_Texture* const band = reinterpret_cast<SDL_Texture*>(0x40);
  // Pictures with bleed artwork are those marked; the band is where bleedBand puts it.
  const BleedArt art = [&](const DrawItem& i, Edge edge, const Rooms& rooms, SDL_Rect& area) -> SDL_Texture* {
    // A negative index means no artwork; returning null makes bleedStrips fall back to drawing out
    // the edge.
    if (i.bleed < 0) return nullptr;
    int w, h;
    sizeOf(i.texture, w, h);
    // Besides the texture, the callback reports which area of the picture's surroundings the band
    // covers; the source positions in the strips are counted from that area's corner.
    area = bleedBand(edge, w, h, rooms);
    return band;
  };
  // Works on a copy of the item, and any index from 0 up would do, as the callback above only
  // looks at the sign.
  const auto marked = [](DrawItem i) {
    i.bleed = 0;
    return i;
  };
  const SDL_Rect tall = kTall, wide = kWide;
  // In a window 540 wide this leaves 20 on the left and 40 on the right, so a mix-up of the two
  // sides shows.
  const SDL_Rect both{20, 74, 480, 852};  // room on every side (safe areas)
  // Sources start 4 pixels into the band, plus the part of the leaf that is off the stage: 40 + 4
  // = 44 at x = -40, and 10 + 4 = 14 at x = -10. With room on every side the upper and lower bands
  // are 20 + 480 + 40 = 540 wide and the side ones only 852 high, so no corner is drawn twice. The
  // last picture is 849 high from an 852-pixel texture; being scaled it gets no band, and ending
  // at 923 it misses the bottom edge.
  const StripCase cases[] = {
      {"a backdrop in a tall window: its bands above and below, from the stage's edge out",
       {marked(picture(kBackdrop, 0, 74, 480, 852))}, tall, 480, 1000,
       "64 [4,4 480x74] -> [0,0 480x74]; 64 [4,4 480x74] -> [0,926 480x74]; "},
      {"in a wide window: beside it", {marked(picture(kBackdrop, 260, 0, 480, 852))}, wide, 1000, 852,
       "64 [4,4 260x852] -> [0,0 260x852]; 64 [4,4 260x852] -> [740,0 260x852]; "},
      {"a picture copied at a fraction of a pixel: from the pixel the copy starts at",
       {marked(picture(kBackdrop, 260.6f, 0, 480, 852))}, wide, 1000, 852,
       "64 [4,4 260x852] -> [0,0 260x852]; 64 [4,4 260x852] -> [740,0 260x852]; "},
      {"room on every side: the bands above and below reach into the corners",
       {marked(picture(kBackdrop, 20, 74, 480, 852))}, both, 540, 1000,
       "64 [4,4 540x74] -> [0,0 540x74]; 64 [4,4 540x74] -> [0,926 540x74]; 64 [4,4 20x852] -> [0,74 20x852]; "
       "64 [4,4 40x852] -> [500,74 40x852]; "},
      {"a door leaf sliding in: up and down over its part on the stage, the band following the leaf",
       {marked(picture(kLeaf, -40, 74, 240, 852))}, tall, 480, 1000,
       "64 [44,4 200x74] -> [0,0 200x74]; 64 [44,4 200x74] -> [0,926 200x74]; "},
      {"the same leaf further in: the same band, another part of it",
       {marked(picture(kLeaf, -10, 74, 240, 852))}, tall, 480, 1000,
       "64 [14,4 230x74] -> [0,0 230x74]; 64 [14,4 230x74] -> [0,926 230x74]; "},
      {"a picture without artwork beside one with it: its edge drawn out",
       {marked(picture(kLeaf, 0, 74, 240, 852)), picture(kLeaf, 240, 74, 240, 852)}, tall, 480, 1000,
       "64 [4,4 240x74] -> [0,0 240x74]; 64 [4,4 240x74] -> [0,926 240x74]; "
       "32 [0,0 240x1] -> [240,0 240x74]; 32 [0,851 240x1] -> [240,926 240x74]; "},
      {"a room of two pixels: the edge drawn out", {marked(picture(kBackdrop, 0, 2, 480, 852))}, {0, 2, 480, 852}, 480,
       856, "16 [0,0 480x1] -> [0,0 480x2]; 16 [0,851 480x1] -> [0,854 480x2]; "},
      {"a picture scaled as it is copied: its edge drawn out", {marked(picture(kBackdrop, 0, 74, 480, 852.f - 3))},
       tall, 480, 1000, "16 [0,0 480x1] -> [0,0 480x74]; "},
  };
  // The callback is the extra last argument; the first test leaves it out and so gets drawn-out
  // edges throughout.
  for (const StripCase& c : cases)
    EXPECT_EQ(text(bleedStrips(c.items, c.stage, c.w, c.h, &sizeOf, art)), c.strips) << c.what;
}

TEST(Bleed, TheRoomBesideTheStageIsWhatTheStageLeavesOfTheWindow) {
  // Writes the rectangles as text in the order given: above before below, left before right.
  const auto room = [](SDL_Rect stage, int w, int h) {
    std::string out;
    for (const SDL_Rect& r : roomBeyond(stage, w, h))
      out += std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h) + "; ";
    return out;
  };
  EXPECT_EQ(room({0, 74, 480, 852}, 480, 1000), "0,0 480x74; 0,926 480x74; ");
  EXPECT_EQ(room({260, 0, 480, 852}, 1000, 852), "0,0 260x852; 740,0 260x852; ");
  // A stage that fills the window gives no rectangles at all, not some of zero size.
  EXPECT_EQ(room({0, 0, 480, 852}, 480, 852), "");
}

}  // namespace
}  // namespace md::sdl
