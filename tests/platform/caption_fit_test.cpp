// The captions of the plates a user presses, drawn by the real painter in both languages:
// each fits its box (which leaves a margin inside the plate) whole, at a size close to the
// English one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/sdl/text/text_painter.h"
#include "tests/entry/entry_fixture.h"
#include "tests/platform/text_painter_fixture.h"
#include "tests/results/results_fixture.h"

namespace md::sdl {
namespace {

class CaptionFit : public testkit::TextPainterTest {
 protected:
  // The size the caption is drawn at; 0 when it does not show whole within its box.
  int drawnSize(const Element& e) {
    const PaintedText p = paint(e);
    TTF_Font* font = fonts.get(e.style.font, p.fontPixels);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, e.text.c_str(), &w, &h) != 0) return 0;
    const double spaced = w + e.style.letterSpacing * static_cast<double>(clustersIn(e.text) - 1);
    return p.shownLines.size() == 1 && p.shownLines[0] == e.text && spaced <= e.width ? p.fontPixels : 0;
  }
  static std::size_t clustersIn(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
  }
};

TEST_F(CaptionFit, EveryPressablePlateHoldsItsCaptionInBothLanguagesAtNearlyOneSize) {
  const char* entry[] = {"boton1.caption", "boton2.caption", "boton3.caption"};
  const char* results[] = {"botonexit.botonexitlabel", "botonrestart.botonrestartlabel", "botonshare.botonsharelabel"};
  int english[6] = {};
  for (const char* lang : {"en", "es"}) {
    md::testing::EntryApp main(lang);
    md::testing::ResultsApp shown(lang);
    const std::string sfx = std::string(lang) == "es" ? "2" : "";
    for (int i = 0; i < 6; ++i) {
      std::string path = i < 3 ? entry[i] : results[i - 3];
      if (i >= 3) path.insert(path.find('.'), sfx);
      const Element& e = i < 3 ? main.el(path) : shown.el(path);
      SCOPED_TRACE(std::string(lang) + " " + path + " " + e.text);
      const int size = drawnSize(e);
      ASSERT_GT(size, 0) << "shows whole inside its box";
      if (std::string(lang) == "en") english[i] = size;
      else EXPECT_GE(size, english[i] - 2) << "close to the English size " << english[i];
    }
  }
}

}  // namespace
}  // namespace md::sdl
