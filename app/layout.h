#pragma once
// Where things stand on the 960 x 1704 portrait stage: every position in one table.
// Centres (pivots) in stage pixels unless said otherwise. The top 120 px stay free for
// the banner ad.

namespace md::layout {

struct Spot {
  double x, y, w, h;
};

// Shell
inline constexpr Spot kCover{480, 852, 960, 1704};
inline constexpr Spot kOverlay{480, 852, 960, 1704};
inline constexpr double kBannerTop = 0;  // the ad client's default position
// Door halves: closed they meet at x = 480; open each lies just outside its own edge;
// put away they stand further out, out of view.
inline constexpr double kGateWidth = 480, kGateHeight = 1704;
inline constexpr double kGate1Closed = 240, kGate1Open = -240, kGate1Away = -1200;
inline constexpr double kGate2Closed = 720, kGate2Open = 1200, kGate2Away = 2160;
inline constexpr Spot kMenuButton{880, 190, 110, 110};
inline constexpr Spot kIntroTitle{480, 1160, 900, 140};
inline constexpr Spot kIntroTagline{480, 1270, 860, 60};

// Main screen (the machine)
inline constexpr Spot kGauge{480, 400, 760, 440};  // the artwork's pivot (380, 380) lands on the needle's
inline constexpr double kNeedleX = 480, kNeedleY = 560;
inline constexpr Spot kNeedle{480, 560, 320, 48};
inline constexpr Spot kScore{470, 680, 240, 130};
inline constexpr Spot kPercentSign{600, 690, 80, 80};
inline constexpr double kBubbleY = 785, kBubbleFirstX = 300, kBubbleStep = 120, kBubbleSize = 96;
inline constexpr Spot kNameField{480, 870, 800, 96};
inline constexpr Spot kDateLine{480, 950, 800, 56};
inline constexpr Spot kMonthDial{240, 1200, 400, 400};
inline constexpr Spot kDayDial{720, 1200, 400, 400};
inline constexpr double kDialMarkOffset = 215;  // the reference mark above each dial's centre
inline constexpr double kDialLabelRadius = 165;
inline constexpr Spot kMainGear{480, 1190, 300, 300};
inline constexpr Spot kGoldGear{480, 1350, 200, 200};
inline constexpr Spot kComplexGear{480, 1060, 200, 200};
inline constexpr Spot kYearCover{480, 1470, 380, 130};
inline constexpr Spot kButton1{160, 1625, 220, 110};
inline constexpr Spot kButton2{800, 1625, 220, 110};
inline constexpr Spot kButton3{480, 1622, 200, 160};

}  // namespace md::layout
