// Long names on the results screen, as the painter lays them out in their boxes: the whole
// name at a readable size when it can be, and a name cut short always ends in "…".
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/text/text_painter.h"
#include "tests/platform/text_painter_fixture.h"
#include "tests/results/results_fixture.h"

namespace md::sdl {
namespace {

using md::testing::ResultsApp;
using md::testing::Someone;

const Someone kMaria{"MAR\xC3\x8D" "A GUADALUPE FERN\xC3\x81NDEZ DE LA CONCEPCI\xC3\x93N RODR\xC3\x8DGUEZ", "MARCH", 3, 7,
                     1990};
const Someone kBartholomew{"BARTHOLOMEW FEATHERSTONEHAUGH-WORTHINGTON", "NOVEMBER", 11, 25, 1988};

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The lines joined again: a line that ends in a hyphen runs on into the next.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + (l.ends_with("-") ? "" : " ");
  return out;
}

class LongNames : public testkit::TextPainterTest {};

TEST_F(LongNames, TheHeaderShowsEveryWordOfBothNamesReadably) {
  for (const char* lang : {"en", "es"}) {
    ResultsApp a(lang, kMaria, kBartholomew);
    for (const char* name : {"namelines1", "namelines2"}) {
      SCOPED_TRACE(std::string(lang) + " " + name);
      const Element& e = a.el(name);
      const PaintedText p = paint(e);
      EXPECT_EQ(words(joined(p.shownLines)), words(e.text));
      EXPECT_GE(p.fontPixels, 24);
      EXPECT_GE(p.lines, 3u) << "further lines before a smaller size";
    }
  }
}

TEST_F(LongNames, ANameTooLongForItsBoxEndsInAnEllipsisWhereverItShows) {
  const Someone endless{"ANNA " + std::string(300, 'W') + " " + std::string(300, 'Y'), "MARCH", 3, 7, 1990};
  const Someone unbroken{std::string(200, 'M') + " LUNA", "NOVEMBER", 11, 25, 1988};
  ResultsApp a("en", endless, unbroken);
  for (const char* name : {"namelines1", "namelines2", "factsname2"}) {
    SCOPED_TRACE(name);
    const PaintedText p = paint(a.el(name));
    EXPECT_TRUE(std::any_of(p.shownLines.begin(), p.shownLines.end(),
                            [](const std::string& l) { return l.ends_with("\xE2\x80\xA6"); }))
        << joined(p.shownLines);
  }
  // The reading's names line cuts the long name itself, so both people still show.
  const std::string names = joined(paint(a.el("readingnames")).shownLines);
  EXPECT_NE(names.find("Anna  &  Mmmm"), std::string::npos) << names;
  EXPECT_NE(names.find("\xE2\x80\xA6"), std::string::npos) << names;
  // The words that do show are whole words of the name, in order, and none is broken.
  const PaintedText header = paint(a.el("namelines1"));
  EXPECT_EQ(header.shownLines.front(), "ANNA");
}

}  // namespace
}  // namespace md::sdl
