#pragma once
// The pictures of the nine instruction pages: each page shows the controls it explains,
// drawn from their own artwork at a smaller size inside the panel's picture window.
#include <cstdint>
#include <span>

#include "app/ink.h"

namespace md {

inline constexpr int kInstructionSteps = 9;

// One piece of a picture, placed relative to the middle of the picture window.
struct PictureItem {
  const char* artwork;
  const char* look = "";
  double x = 0, y = 0, w = 0, h = 0;
  double rotation = 0;
  double anchorX = 0.5;          // the needle turns about its hub, not its middle
  const char* palette = "";      // a swatch in a given skin
  const char* caption = nullptr;  // a content key written across the piece
  const char* literal = nullptr;  // or a text that reads the same in both languages
  double captionSize = 30;
  std::uint32_t ink = kLightInk;
};

// The picture of step 1 to 9 (empty outside them).
std::span<const PictureItem> instructionPicture(int step);

}  // namespace md
