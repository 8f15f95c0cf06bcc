#pragma once
// Text colours shared by every screen.
#include <cstdint>
#include <string>

namespace md {

inline constexpr std::uint32_t kLightInk = 0xFFF6E0;
inline constexpr std::uint32_t kDarkInk = 0x3A2308;

// Text standing on the bare backdrop: the gold skin is too light for light text.
inline std::uint32_t inkOnBackdrop(const std::string& skin) { return skin == "gold" ? kDarkInk : kLightInk; }

}  // namespace md
