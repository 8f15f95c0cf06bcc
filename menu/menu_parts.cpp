#include "menu/menu_parts.h"

namespace md::menu {

TextStyle titleStyle() {
  TextStyle s;
  s.font = "display";
  s.size = 66;
  s.color = kBrassLight;
  s.letterSpacing = 3;
  s.align = Align::Center;
  s.minSize = 44;
  return s;
}

TextStyle plaqueStyle(double size) {
  TextStyle s;
  s.font = "condensed-bold";
  s.size = size;
  s.color = kLightInk;
  s.letterSpacing = 4;
  s.align = Align::Center;
  s.minSize = size * 0.6;
  return s;
}

TextStyle captionStyle() {
  TextStyle s;
  s.font = "condensed-bold";
  s.size = 34;
  s.color = kLightInk;
  s.letterSpacing = 3;
  s.align = Align::Center;
  s.minSize = 24;
  return s;
}

TextStyle paperTitleStyle() {
  TextStyle s;
  s.font = "display";
  s.size = 50;
  s.color = kPaperAccent;
  s.letterSpacing = 2;
  s.align = Align::Center;
  s.minSize = 32;
  return s;
}

TextStyle paperBodyStyle(double size) {
  TextStyle s;
  s.font = "body";
  s.size = size;
  s.color = kPaperInk;
  s.lineSpacing = 4;
  s.align = Align::Center;
  s.wrap = true;
  s.minSize = size * 0.7;
  return s;
}

}  // namespace md::menu
