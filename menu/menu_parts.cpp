/*
 * Defines the menu's text styles in one place, so that a change here reaches every screen that
 * uses them.
 */
#include "menu/menu_parts.h"

namespace md::menu {

TextStyle titleStyle() { return textStyle("display", 66, kBrassLight, Align::Center, 3, 44); }

// The last value follows the size: the default 52 gives 31.2, and the language buttons' 50 gives
// 30.
TextStyle plaqueStyle(double size) { return textStyle("condensed-bold", size, kLightInk, Align::Center, 4, size * 0.6); }

TextStyle captionStyle() { return textStyle("condensed-bold", 34, kLightInk, Align::Center, 3, 24); }

TextStyle paperTitleStyle() { return textStyle("display", 50, kPaperAccent, Align::Center, 2, 32); }

TextStyle paperBodyStyle(double size) {
  TextStyle s = textStyle("body", size, kPaperInk, Align::Center, 0, size * 0.7);
  // Body text may run over several lines, so this is the one style here that sets wrapping and
  // line spacing.
  s.lineSpacing = 4;
  s.wrap = true;
  return s;
}

}  // namespace md::menu
