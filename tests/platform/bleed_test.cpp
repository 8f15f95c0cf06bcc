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

void sizeOf(SDL_Texture* t, int& w, int& h) {
  w = t == kBackdrop ? 480 : t == kLeaf ? 240 : 100;
  h = t == kBackdrop ? 852 : t == kLeaf ? 852 : 50;
}

DrawItem picture(SDL_Texture* t, float x, float y, float w, float h, bool opaque = true) {
  DrawItem i;
  i.texture = t;
  i.rect = {x, y, w, h};
  i.opaque = opaque;
  return i;
}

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
  const SDL_Rect tall{0, 74, 480, 852};   // in a 480 x 1000 window: room above and below
  const SDL_Rect wide{260, 0, 480, 852};  // in a 1000 x 852 window: room either side
  DrawItem turned = picture(kBackdrop, 0, 74, 480, 852);
  turned.angle = 3;
  DrawItem faded = picture(kBackdrop, 0, 74, 480, 852);
  faded.alpha = 128;
  struct Case {
    const char* what;
    std::vector<DrawItem> items;
    SDL_Rect stage;
    int w, h;
    std::string strips;
  };
  const Case cases[] = {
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
  for (const Case& c : cases) EXPECT_EQ(text(bleedStrips(c.items, c.stage, c.w, c.h, &sizeOf)), c.strips) << c.what;
}

TEST(Bleed, TheRoomBesideTheStageIsWhatTheStageLeavesOfTheWindow) {
  const auto room = [](SDL_Rect stage, int w, int h) {
    std::string out;
    for (const SDL_Rect& r : roomBeyond(stage, w, h))
      out += std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h) + "; ";
    return out;
  };
  EXPECT_EQ(room({0, 74, 480, 852}, 480, 1000), "0,0 480x74; 0,926 480x74; ");
  EXPECT_EQ(room({260, 0, 480, 852}, 1000, 852), "0,0 260x852; 740,0 260x852; ");
  EXPECT_EQ(room({0, 0, 480, 852}, 480, 852), "");
}

}  // namespace
}  // namespace md::sdl
