#pragma once
// The ids that content/signs.json may use, each with a text "element.<id>", "quality.<id>"
// or "planet.<id>" in both ui files.
#include <array>
#include <string_view>

namespace md {

// In the order the signs run through them, from Aries.
inline constexpr std::array<std::string_view, 4> kElements = {"fire", "earth", "air", "water"};
inline constexpr std::array<std::string_view, 3> kQualities = {"cardinal", "fixed", "mutable"};

inline constexpr std::array<std::string_view, 10> kPlanets = {"mars",    "venus",   "mercury", "moon",   "sun",
                                                              "pluto",   "jupiter", "saturn",  "uranus", "neptune"};

}  // namespace md
