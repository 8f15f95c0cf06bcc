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
// The gauge is placed by the needle's pivot, which is (380, 380) of its artwork; its scale
// numbers are children relative to that pivot.
inline constexpr Spot kGauge{480, 560, 760, 440};
inline constexpr double kGaugeAnchorX = 380.0 / 760, kGaugeAnchorY = 380.0 / 440;
inline constexpr double kGaugeNumberRadius = 255, kGaugeNumberW = 70, kGaugeNumberH = 40;
// The needle's pivot is its hub at the right end of the artwork (296, 24).
inline constexpr Spot kNeedle{480, 560, 320, 48};
inline constexpr double kNeedleAnchorX = 296.0 / 320, kNeedleAnchorY = 0.5;
// Placed for two digits: the score is always 30 to 96.
inline constexpr Spot kScore{465, 678, 220, 130};
inline constexpr Spot kPercentSign{600, 688, 80, 90};
// A row between the score and the name plate.
inline constexpr double kBubbleY = 776, kBubbleFirstX = 300, kBubbleStep = 120, kBubbleSize = 84;
// The name lines wait hidden on the main screen until the results header shows them.
inline constexpr Spot kNameLines1{250, 870, 440, 110};
inline constexpr Spot kNameLines2{710, 870, 440, 110};
inline constexpr Spot kNameField{480, 870, 800, 96};
inline constexpr Spot kNameHint{0, -82, 70, 84};       // the prompt's arrow, relative to the field
inline constexpr Spot kNameRing{480, 870, 880, 150};   // the first-and-last-name hint around it
inline constexpr Spot kDateLine{480, 945, 800, 48};
// The dials sit as high as the date line allows and far enough apart for the drum to
// fit under the gap between them.
inline constexpr Spot kMonthDial{240, 1208, 380, 380};
inline constexpr Spot kDayDial{720, 1208, 380, 380};
inline constexpr double kDialMarkOffset = 215;  // the reference mark's centre above each dial's centre
inline constexpr double kDialMarkW = 60, kDialMarkH = 50;
inline constexpr double kDialLabelRadius = 161;  // the middle of the artwork's plain label band
inline constexpr double kDialHintSize = 430;
inline constexpr Spot kMainGear{480, 1208, 300, 300};
inline constexpr Spot kGoldGear{105, 1450, 200, 200};
inline constexpr Spot kComplexGear{850, 1450, 240, 240};
inline constexpr Spot kYearCover{480, 1460, 380, 130};
inline constexpr Spot kYearDigits{-4, 0, 320, 96};    // the drum's window, relative to the drum
inline constexpr Spot kYearHint{0, 0, 440, 190};
inline constexpr Spot kButton1{150, 1630, 220, 110};
inline constexpr Spot kButton2{810, 1630, 220, 110};
inline constexpr Spot kButton3{480, 1617, 190, 166};
// On a person button (relative): the frame lit while that person is entered, and the seal
// of a complete person on its top right corner.
inline constexpr Spot kPersonHalo{0, 0, 244, 134};
inline constexpr Spot kPersonDone{96, -46, 52, 52};

// Menu. Spots marked "relative" are relative to the element they belong to.
inline constexpr Spot kMenuTitle{480, 440, 800, 110};
inline constexpr Spot kMenuEntry{480, 640, 680, 130};  // entry 1; the others follow downwards
inline constexpr double kMenuEntryStep = 185;
inline constexpr Spot kMenuEntryLabel{0, -2, 520, 84};  // relative: the plaque's dark inset
inline constexpr Spot kHomeButton1{130, 250, 110, 110};
inline constexpr Spot kHomeButton2{830, 250, 110, 110};
inline constexpr Spot kBackButton{130, 250, 110, 110};
inline constexpr Spot kRoundButtonCaption{0, 82, 220, 44};  // relative, under the button
inline constexpr Spot kScreenTitle{480, 410, 820, 90};
// The instructions pager: its panel, and inside it (relative) the title, the picture
// window of the artwork, the body, then the arrows and the step count under the panel.
inline constexpr Spot kInstrPanel{480, 925, 880, 900};
inline constexpr Spot kInstrTitle{0, -382, 760, 72};
inline constexpr Spot kInstrPicture{0, -128, 752, 388};
inline constexpr Spot kInstrBody{0, 262, 780, 320};
inline constexpr Spot kPagerLeft{-290, 570, 120, 120};
inline constexpr Spot kPagerRight{290, 570, 120, 120};
inline constexpr Spot kPagerCount{0, 570, 300, 60};
// How the score is made: a page with a small gauge above the text (both relative).
inline constexpr Spot kInfoPage{480, 960, 860, 975};
inline constexpr Spot kInfoPicture{0, -320, 440, 255};
inline constexpr Spot kInfoBody{0, 150, 740, 620};
// Skins: three swatches a row, two rows, each with its name under it (relative), and a
// small pair of doors in the chosen skin.
inline constexpr Spot kSwatch{220, 680, 170, 170};  // the first; the others follow
inline constexpr double kSwatchStepX = 260, kSwatchStepY = 300;
inline constexpr Spot kSwatchLabel{0, 122, 250, 50};
inline constexpr Spot kSkinPreviewLeft{420, 1370, 120, 426};
inline constexpr Spot kSkinPreviewRight{540, 1370, 120, 426};
// Languages: one plaque a language with its lamp on the left.
inline constexpr Spot kLanguageButton{510, 780, 420, 130};  // English; Spanish under it
inline constexpr double kLanguageStepY = 230;
inline constexpr Spot kLanguageLabel{0, -2, 340, 80};  // relative
inline constexpr Spot kLanguageLamp{230, 780, 76, 76};
// The sound's plaque and lamp: two and a half steps below English, apart from the languages.
inline constexpr double kSoundRowStepY = 2.5 * kLanguageStepY;
// The vibration's under the sound's.
inline constexpr double kVibrationRowStepY = 3.5 * kLanguageStepY;
// The switches' labels keep within the plaque's inner panel, smaller where a word is long.
inline constexpr Spot kSwitchLabel{0, -2, 300, 80};  // relative

// Results. The strip's position is the x of page 2's middle; pages and their contents are
// placed relative to their own page's centre, and keep within 370 of it, clear of the side
// areas.
inline constexpr Spot kResultsBackdrop{480, 852, 960, 1704};
inline constexpr Spot kResultsNames1{258, 203, 404, 118};
inline constexpr Spot kResultsNames2{702, 203, 404, 118};
inline constexpr Spot kResultsDivider{480, 236, 12, 150};
inline constexpr Spot kResultsDate1{258, 290, 404, 40};
inline constexpr Spot kResultsDate2{702, 290, 404, 40};
// The score row: two digits, the percent sign, then the word beside them.
inline constexpr Spot kResultsScore{370, 352, 120, 76};
inline constexpr Spot kResultsPercent{460, 358, 56, 60};
inline constexpr Spot kResultsScoreWord{630, 354, 260, 60};
inline constexpr double kStripY = 944, kPageWidth = 960, kPageHeight = 1020;
inline constexpr Spot kPaper{0, 0, 900, 1020};  // relative
inline constexpr Spot kSideLeft{45, 944, 90, 400};
inline constexpr Spot kSideRight{915, 944, 90, 400};
// Where the side areas wait during a drag: out of the finger's reach.
inline constexpr double kSideLeftAway = -600, kSideRightAway = 1560;
inline constexpr Spot kFlipper{480, 944, 960, 1020};
inline constexpr Spot kSwipeHint{480, 1455, 220, 100};
// The four page marks, in the gap between the header and the pages; the first, the others
// follow to the right.
inline constexpr Spot kPageMark{432, 419, 24, 24};
inline constexpr double kPageMarkStep = 32;
// The number of the page a side area brings, above its arrow (relative to the area).
inline constexpr Spot kSidePageNumber{-4, -64, 60, 40};
inline constexpr Spot kExitButton{170, 1586, 260, 110};
inline constexpr Spot kRestartButton{480, 1586, 260, 110};
inline constexpr Spot kShareButton{790, 1586, 260, 110};
inline constexpr Spot kResultsButtonLabel{0, -2, 196, 70};  // relative: the button's dark face less a margin
inline constexpr Spot kPageTitle{0, -440, 800, 56};
// Page 1
inline constexpr Spot kReadingNames{0, -377, 800, 58};  // room for two lines of long names
inline constexpr Spot kReading{0, 62, 740, 820};
// Page 2: each value sits at the left of its caption, one row per percentage; with the
// badge, values and captions shift right together and the captions' box narrows by as much.
inline constexpr double kNumberRowFirstY = -372, kNumberRowStep = 54;
inline constexpr Spot kNumberValue{-170, 0, 120, 56};   // y from the row
inline constexpr Spot kNumberCaption{140, 0, 460, 50};  // relative to labelsnumerology
inline constexpr double kBadgeShift = 80;
inline constexpr Spot kBadge{-265, -291, 230, 230};
inline constexpr Spot kBadgeWords{0, -12, 128, 80};  // relative: the seal's face, inside its inner ring
inline constexpr double kTraitsRowFirstY = -140, kTraitsRowStep = 290;  // the rows' headings
inline constexpr Spot kTraitsIcon{-310, 130, 130, 130};  // y from the heading
inline constexpr Spot kTraitsSignName{-315, 225, 170, 36};  // clear of the pros list
inline constexpr Spot kProsHeading{-60, 0, 290, 40};
inline constexpr Spot kConsHeading{240, 0, 290, 40};
inline constexpr Spot kProsList{-60, 140, 290, 240};
inline constexpr Spot kConsList{240, 140, 290, 240};
// Page 3: one block per person, the sign on top, then likes and dislikes side by side.
inline constexpr double kLikesBlockFirstY = -405, kLikesBlockStep = 447;  // the blocks' tops
inline constexpr Spot kLikesSign{0, 22, 800, 44};
inline constexpr Spot kLikesHeading{-185, 66, 350, 36};
inline constexpr Spot kDislikesHeading{195, 66, 350, 36};
inline constexpr Spot kLikesList{-185, 262, 350, 352};
inline constexpr Spot kDislikesList{195, 262, 350, 352};
// Page 4: one column per person, the pair of elements across the bottom.
inline constexpr double kFactsColumnX = 210;  // each column's centre, left and right of the middle
inline constexpr Spot kFactsName{0, -350, 390, 64};
inline constexpr Spot kFactsIcon{0, -218, 170, 170};
inline constexpr Spot kFactsSignName{0, -106, 390, 44};
inline constexpr double kFactsRowFirstY = -40, kFactsRowStep = 96, kFactsValueDrop = 36;
inline constexpr Spot kFactsCaption{0, 0, 390, 32};
inline constexpr Spot kFactsValue{0, 0, 390, 40};
inline constexpr Spot kFactsDivider{0, -218, 12, 160};
inline constexpr Spot kElementsLine{0, 360, 740, 200};

}  // namespace md::layout
