#pragma once
// The inks every screen shares, each defined once here.
#include <cstdint>
#include <string>

namespace md {

inline constexpr std::uint32_t kLightInk = 0xFFF6E0;    // on the dark backdrops and plaques
inline constexpr std::uint32_t kDarkInk = 0x3A2308;     // on the gold skin and the cream panels
inline constexpr std::uint32_t kBrassLight = 0xF2D28B;  // engraving on brass and dark faces
inline constexpr std::uint32_t kBrassInk = 0xB5893B;    // quieter words: placeholders, hints
inline constexpr std::uint32_t kGoldInk = 0xFFD11B;     // what the eye should find first: scores, the current person

// Text standing on the bare backdrop: the gold skin is too light for light text.
inline std::uint32_t inkOnBackdrop(const std::string& skin) { return skin == "gold" ? kDarkInk : kLightInk; }

}  // namespace md
