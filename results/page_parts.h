#pragma once
// What the results pages share: their inks and type, small makers for placed elements
// and texts, the sign icons, and the few values every page reads from the state.
#include <cstdint>
#include <string>

#include "app/app_state.h"
#include "app/element_parts.h"
#include "app/ink.h"
#include "app/layout.h"
#include "content/content.h"
#include "stage/element.h"

namespace md::results {

// Inks on the cream paper (each well above 4.5:1 against it) and on the dark panels.
inline constexpr std::uint32_t kInk = 0x3A2508;
inline constexpr std::uint32_t kHeadingInk = 0x8E1B2C;
inline constexpr std::uint32_t kCaptionInk = 0x6A4510;
using md::kBrassLight;
using md::kLightInk;
inline constexpr std::uint32_t kScoreInk = kGoldInk;

// The smallest the reading may shrink to; the longest reading fits its area at this size.
inline constexpr double kReadingMinSize = 22;

// A child at a spot, moved by (dx, dy).
Element& addAt(Element& parent, const std::string& name, const layout::Spot& spot, double dx = 0, double dy = 0);
// A text child at a spot moved by (dx, dy); unmoved texts use md::addText.
Element& addText(Element& parent, const std::string& name, const layout::Spot& spot, const TextStyle& style,
                 const std::string& text, double dx, double dy);

// A page's heading across its top.
Element& addPageTitle(Element& page, const std::string& name, const Texts& texts, const std::string& key);

// A sign's medallion: its look is the sign's name, the symbol printed on it.
Element& addSignIcon(Element& parent, const std::string& name, const layout::Spot& spot, const Texts& texts,
                     ZodiacSign sign, double dx = 0, double dy = 0);

// The sign's name in the page's language, in capitals.
std::string signTitle(const Texts& texts, ZodiacSign sign);

// Person p's sign and stored name; a state without a calculation reads as Aries and "".
ZodiacSign signOf(const AppState& s, int p);
std::string storedNameOf(const AppState& s, int p);

}  // namespace md::results
