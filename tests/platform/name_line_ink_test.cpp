// The results header draws its name lines close together: a mark over a capital (Á, Ñ, Å)
// on a wrapped line must still keep clear of the line above, the block must stay inside its
// box, and names without marks must draw as they always have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/text/line_ink.h"
#include "platform/sdl/text/text_painter.h"
#include "tests/platform/text_painter_fixture.h"
#include "tests/platform/tour_frames.h"
#include "tests/results/results_fixture.h"

namespace md::sdl {
namespace {

using md::testing::ResultsApp;
using md::testing::Someone;

constexpr int kClearRows = 4;  // empty rows wanted between one line's ink and the next's

class NameLineInk : public testkit::TextPainterTest {
 protected:
  // The rows one line inks, drawn alone at the size the block settled on, from its top.
  InkRows lineInk(const std::string& line, const Element& e, int pixels) {
    TextRequest r;
    r.text = line;
    r.style = e.style;
    r.style.size = pixels;
    r.style.minSize = 0;
    r.style.wrap = false;
    r.style.ellipsis = false;
    r.style.lineClearance = 0;
    return inkRows(painter->paintSurface(r, 1.0).surface.get());
  }
};

TEST_F(NameLineInk, MarksKeepClearOfTheLineAboveAndNamesWithoutThemDrawAsTheyWere) {
  const struct {
    const char* what;
    const char* name;
    bool marks;
  } cases[] = {
      // The J above reaches below its line, the tilde or ring above its capitals.
      {"accented second line", "JOS\xC3\x89 \xC3\x91U\xC3\x91" "EZ", true},
      {"accented third line", "ANA MARIA JOSEFA GOMEZ \xC3\x85STR\xC3\x96M", true},
      {"accents on every line", "MAR\xC3\x8D" "A JOS\xC3\x89 \xC3\x81LVAREZ DE LA \xC3\x91U\xC3\x91" "EZ", true},
      {"one long word", "\xC3\x89MILE \xC3\x96STERG\xC3\x85RDFEATHERSTONEHAUGHWORTHINGTONBENEDICT \xC3\x91U\xC3\x91" "EZ", true},
      {"no accents", "ROSA VEGA", false},
      {"no accents, a J close above", "JUAN CARLOS MARTIN DE LA CONCEPCION Y VEGA", false},
  };
  for (const auto& c : cases) {
    const Someone person{c.name, "MARCH", 3, 7, 1990};
    ResultsApp a("es", person, person);
    for (const char* box : {"namelines1", "namelines2"}) {
      SCOPED_TRACE(std::string(c.what) + " in " + box);
      const Element& e = a.el(box);
      const PaintedText p = paint(e);
      ASSERT_TRUE(p.surface);
      ASSERT_GE(p.shownLines.size(), 2u);
      ASSERT_EQ(p.lineTops.size(), p.shownLines.size());
      std::vector<InkRows> ink;
      for (const std::string& line : p.shownLines) ink.push_back(lineInk(line, e, p.fontPixels));
      if (c.marks) {
        for (std::size_t i = 1; i < ink.size(); ++i)
          EXPECT_GE(p.lineTops[i] + ink[i].top - (p.lineTops[i - 1] + ink[i - 1].bottom), kClearRows)
              << "between \"" << p.shownLines[i - 1] << "\" and \"" << p.shownLines[i] << '"';
      } else {
        TextRequest spaced;
        spaced.text = e.text;
        spaced.style = e.style;
        spaced.style.lineClearance = 0;
        spaced.boxWidth = e.width;
        spaced.boxHeight = e.height;
        EXPECT_TRUE(samePixels(p.surface.get(), painter->paintSurface(spaced, 1.0).surface.get()));
      }
      EXPECT_GE(p.lineTops.front() + ink.front().top, 0) << "the first line's marks stay inside the box";
      EXPECT_LE(p.lineTops.back() + ink.back().bottom, p.surface->h) << "the last line stays above the dates";
    }
  }
}

}  // namespace
}  // namespace md::sdl
