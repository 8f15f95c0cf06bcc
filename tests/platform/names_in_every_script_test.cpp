// A name in any script draws as its letters: in the results header, on the reading page and
// on the share card, each character from a face that has it (the embedded one or a fallback
// face), Arabic joined and right to left, emoji as emoji.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/card/card_painter.h"
#include "platform/sdl/text/fallback_faces.h"
#include "platform/sdl/text/text_runs.h"
#include "platform/sdl/text/typeset.h"
#include "results/share_card.h"
#include "reveal/calculation.h"
#include "testkit/driver.h"
#include "tests/platform/text_painter_fixture.h"
#include "tests/results/results_fixture.h"
#include "text/clusters.h"
#include "text/utf8.h"

namespace md::sdl {
namespace {

using md::testing::ResultsApp;
using md::testing::Someone;

struct ScriptName {
  const char* script;
  const char* name;
};
const ScriptName kNames[] = {
    {"Chinese", "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E"},
    {"Japanese", "\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89"},
    {"Korean", "\xEA\xB9\x80\xEB\xAF\xBC\xEC\xA7\x80"},
    {"Arabic", "\xD9\x81\xD8\xA7\xD8\xB7\xD9\x85\xD8\xA9"},
    {"Hebrew", "\xD7\xA0\xD7\x95\xD7\xA2\xD7\x94"},
    {"Devanagari", "\xE0\xA4\xAA\xE0\xA5\x8D\xE0\xA4\xB0\xE0\xA4\xBF\xE0\xA4\xAF\xE0\xA4\xBE"},
    {"emoji", "ANA \xE2\x9D\xA4\xEF\xB8\x8F\xF0\x9F\x98\x8D"},
};

// A character no face has (the last code point of a private-use plane).
const char kNoFaceHasIt[] = "\xF4\x8F\xBF\xBD";

bool ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The name as it would draw if no face had its letters: each character past ASCII replaced by
// one no face has, so the count of characters (and of boxes) is the same.
std::string boxesFor(std::string_view name) {
  std::string out;
  for (std::string_view c : Clusters(name)) out += ascii(c) ? std::string(c) : std::string(kNoFaceHasIt);
  return out;
}

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b) return a == b;
  if (a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch, static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                    static_cast<std::size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

bool inked(SDL_Surface* s) { return s && inkRows(s).any(); }

// The columns where two drawings of one height differ: their mean, as a share of the width.
double meanDifferingColumn(SDL_Surface* a, SDL_Surface* b) {
  double sum = 0;
  int count = 0;
  for (int x = 0; x < std::min(a->w, b->w); ++x)
    for (int y = 0; y < std::min(a->h, b->h); ++y) {
      const Uint32 pa = static_cast<const Uint32*>(a->pixels)[y * a->pitch / 4 + x];
      const Uint32 pb = static_cast<const Uint32*>(b->pixels)[y * b->pitch / 4 + x];
      if (pa != pb) {
        sum += x;
        ++count;
        break;
      }
    }
  return count == 0 ? -1 : sum / count / std::max(a->w, b->w);
}

// The share card the app composes for two names, through the card command's own path.
Picture cardFor(CardPainter& painter, const std::string& name1, const std::string& name2) {
  DriverOptions options;
  options.painter = &painter;
  Driver driver(std::move(options), nullptr);
  App& app = driver.app();
  app.state.person[0].name = name1;
  app.state.person[1].name = name2;
  cleanNames(app.state);
  app.state.result.needlePercent = 54;
  ShareCard card(app);
  card.compose();
  return card.image();
}

const SDL_Color kInk{0, 0, 0, 255};

class NamesInEveryScript : public testkit::TextPainterTest {};

TEST_F(NamesInEveryScript, EachCharacterIsDrawnByAFaceThatHasItInEveryTextStyleOfTheName) {
  ResultsApp shown("en");
  const std::vector<std::string> styles = {shown.el("namelines1").style.font, shown.el("readingnames").style.font,
                                           "card"};
  for (const std::string& font : styles) {
    const Typeset type(fonts, font, 40);
    ASSERT_TRUE(type.ok());
    SurfacePtr box = type.render(kNoFaceHasIt, kInk);
    for (const ScriptName& n : kNames) {
      SCOPED_TRACE(font + " " + n.script);
      for (const TextRun& run : visualRuns(n.name, fonts.faceCount(font), [&](std::size_t f, char32_t c) {
             return fonts.covers(font, f, c);
           }))
        EXPECT_TRUE(fonts.covers(font, run.face, codePointsOf(run.text).front())) << run.text;
      for (std::string_view c : Clusters(n.name)) {
        if (ascii(c)) continue;
        SurfacePtr drawn = type.render(c, kInk);
        EXPECT_TRUE(inked(drawn.get())) << c;
        EXPECT_FALSE(samePixels(drawn.get(), box.get())) << c << " draws as the missing-glyph box";
      }
    }
  }
}

TEST_F(NamesInEveryScript, TheHeaderTheReadingAndTheCardShowTheNameNotBoxes) {
  CardPainter card;
  ASSERT_TRUE(card.ok());
  for (const ScriptName& n : kNames) {
    SCOPED_TRACE(n.script);
    const Someone someone{n.name, "MARCH", 3, 7, 1990}, boxes{boxesFor(n.name), "MARCH", 3, 7, 1990};
    ResultsApp withName("en", someone), withBoxes("en", boxes);
    for (const char* element : {"namelines1", "readingnames"}) {
      SCOPED_TRACE(element);
      // The reading shows first names: ANA, not the emoji after it.
      if (withBoxes.el(element).text.find(kNoFaceHasIt) == std::string::npos) continue;
      const PaintedText drawn = paint(withName.el(element)), missing = paint(withBoxes.el(element));
      ASSERT_TRUE(drawn.surface);
      EXPECT_FALSE(samePixels(drawn.surface.get(), missing.surface.get()));
    }
    const Picture a = cardFor(card, n.name, "TOMAS LUNA"), b = cardFor(card, boxesFor(n.name), "TOMAS LUNA");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a.rgba, b.rgba) << "the card shows boxes";
  }
}

TEST_F(NamesInEveryScript, ArabicIsJoinedAndItsFirstLetterLiesToTheRight) {
  const std::string fatima = "\xD9\x81\xD8\xA7\xD8\xB7\xD9\x85\xD8\xA9";
  // The same letters kept apart by zero-width non-joiners.
  std::string apart;
  for (std::string_view c : Clusters(fatima)) apart += std::string(c) + "\xE2\x80\x8C";
  // The first letter, feh, swapped for qaf, which differs from it by its dots alone.
  const std::string qatima = "\xD9\x82" + fatima.substr(2);
  ResultsApp shown("en");
  for (const std::string& font : {shown.el("namelines1").style.font, shown.el("readingnames").style.font,
                                  std::string("card")}) {
    SCOPED_TRACE(font);
    const Typeset type(fonts, font, 40);
    SurfacePtr joined = type.render(fatima, kInk), separate = type.render(apart, kInk);
    ASSERT_TRUE(inked(joined.get()));
    EXPECT_FALSE(samePixels(joined.get(), separate.get()));
    struct Line {
      std::string withFeh, withQaf;
    } lines[] = {
        {fatima, qatima},
        {fatima + " \xD8\xAD\xD8\xB3\xD9\x86", qatima + " \xD8\xAD\xD8\xB3\xD9\x86"},  // the first name first, on the right
        {"ROSA & " + fatima, "ROSA & " + qatima},  // a Latin line: the Latin, then the Arabic
        {fatima + " & ROSA", qatima + " & ROSA"},  // an Arabic line: the Latin on its left
    };
    for (const Line& l : lines) {
      SurfacePtr a = type.render(l.withFeh, kInk), b = type.render(l.withQaf, kInk);
      EXPECT_GT(meanDifferingColumn(a.get(), b.get()), 0.6) << l.withFeh;
    }
  }
}

// Faces that arrive after the first frame (as the browser fetches them): text drawn before as
// boxes draws as letters, and a card composed before is composed again when it is shared.
TEST_F(NamesInEveryScript, AFaceThatArrivesLaterIsUsedAndTheCardIsComposedAgain) {
  const std::string name = kNames[0].name;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("md-faces-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  setFallbackFontFolders({folder.string()});
  struct Restore {
    ~Restore() { setFallbackFontFolders({}); }
  } restore;

  std::vector<Picture> shared;
  CardPainter painter;
  DriverOptions options;
  options.painter = &painter;
  options.writePicture = [&shared](const Picture& p, std::string&) {
    shared.push_back(p);
    return std::string("card.png");
  };
  Driver driver(std::move(options), nullptr);
  App& app = driver.app();
  app.state.person[0].name = name;
  app.state.person[1].name = "TOMAS LUNA";
  cleanNames(app.state);
  ShareCard card(app);
  card.compose();

  const Typeset type(fonts, "card", 40);
  SurfacePtr box = type.render(kNoFaceHasIt, kInk);
  SurfacePtr before = type.render(name.substr(0, 3), kInk);
  EXPECT_TRUE(samePixels(before.get(), box.get())) << "no face yet: a box";
  card.share(Language::English);

  // Every fallback face of the card's style arrives in the folder.
  for (const FallbackFace& f : fallbackFacesFor("card")) {
    setFallbackFontFolders({});
    const std::string path = fallbackFacePath(f);
    ASSERT_FALSE(path.empty()) << f.file;
    std::filesystem::create_symlink(path, folder / f.file);
  }
  setFallbackFontFolders({folder.string()});
  fallbackFacesArrived();
  SurfacePtr after = type.render(name.substr(0, 3), kInk);
  EXPECT_FALSE(samePixels(after.get(), box.get())) << "the face that arrived draws it";
  card.share(Language::English);
  ASSERT_EQ(shared.size(), 2u);
  EXPECT_NE(shared[0].rgba, shared[1].rgba) << "the card shared after the face arrived shows the name";
  card.compose();
  EXPECT_EQ(card.image().rgba, shared[1].rgba);
  std::filesystem::remove_all(folder);
}

// A face that arrives in pieces (a folder named as its file, as the browser fetches a large
// face): every piece draws its own characters, and what no piece has is still told as lacking.
TEST_F(NamesInEveryScript, AFaceInPiecesDrawsFromEachPiece) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("md-pieces-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  struct Restore {
    std::filesystem::path folder;
    ~Restore() {
      setFallbackFontFolders({});
      std::filesystem::remove_all(folder);
    }
  } restore{folder};
  // Two faces of the card's list stand in as two pieces of its CJK face.
  const std::vector<FallbackFace>& list = fallbackFacesFor("card");
  const auto named = [&list](std::string_view part) {
    return *std::find_if(list.begin(), list.end(), [part](const FallbackFace& f) { return std::string_view(f.file).find(part) != std::string_view::npos; });
  };
  const std::filesystem::path pieces = folder / named("CJK").file;
  std::filesystem::create_directories(pieces);
  std::filesystem::create_symlink(fallbackFacePath(named("Hebrew")), pieces / "0590.ttf");
  std::filesystem::create_symlink(fallbackFacePath(named("Arabic")), pieces / "0600.ttf");
  setFallbackFontFolders({folder.string()});

  const Typeset type(fonts, "card", 40);
  EXPECT_EQ(fonts.faceCount("card"), 3u) << "the embedded face and the two pieces";
  for (const char* name : {kNames[3].name, kNames[4].name}) {
    SurfacePtr drawn = type.render(name, kInk), boxes = type.render(boxesFor(name), kInk);
    EXPECT_FALSE(samePixels(drawn.get(), boxes.get())) << name;
  }
  SurfacePtr han = type.render(kNames[0].name, kInk), boxes = type.render(boxesFor(kNames[0].name), kInk);
  EXPECT_TRUE(samePixels(han.get(), boxes.get())) << "no piece has the ideographs";
  // An ideograph no other case draws, since each is told once a run.
  takeLackingCharacters();
  type.render("\xE9\xBE\x98", kInk);
  EXPECT_EQ(takeLackingCharacters(), U"\u9F98");
}

}  // namespace
}  // namespace md::sdl
