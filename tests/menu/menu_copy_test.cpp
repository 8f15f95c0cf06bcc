#include <gtest/gtest.h>

#include "app/app.h"
#include "content/content.h"
#include "tests/menu/menu_fixture.h"

namespace md {
namespace {

using testing::MenuRun;

// What tells one language's menu screens apart by name.
struct CopyNames {
  Language language;
  const char* screenSuffix;  // menuscreen1 / menuscreen1e
  const char* back;
  const char* swatch;  // the gold skin's button
  const char* chooseOther;
};
constexpr CopyNames kEnglish{Language::English, "", "gobackmenu", "color6", "butspan"};
constexpr CopyNames kSpanish{Language::Spanish, "e", "regresarmenu", "color6b", "buteng2"};

std::string screenName(int n, const CopyNames& copy) { return "menuscreen" + std::to_string(n) + copy.screenSuffix; }

constexpr const char* kTitleKeys[] = {"instructions.title", "info2.title", "skins.title", "language.title"};

// Opens each of the four screens from the main menu: each is the copy's own, in its words, under
// its back button, with the other copy's screens not there at all; the skin screen still works.
void visitEveryScreen(MenuRun& m, const CopyNames& copy, const CopyNames& other, const std::string& what) {
  for (int n = 1; n <= 4; ++n) {
    m.tap("botonmenu" + std::to_string(n));
    const std::string name = screenName(n, copy);
    EXPECT_EQ(m.label(), name) << what;
    EXPECT_EQ(m.element(name + ".title").text, m.texts(copy.language).ui(kTitleKeys[n - 1])) << what << " " << name;
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(m.app().stage.find(screenName(k, other)), nullptr) << what << ": " << screenName(k, other) << " kept";
    ASSERT_TRUE(m.shown(copy.back)) << what << " " << name;
    EXPECT_GT(m.element(copy.back).serial(), m.element(name).serial()) << what << ": " << name << " over its way back";
    if (n == 3) {
      m.tap(copy.swatch);
      EXPECT_EQ(m.state().settings.coverskin, "gold") << what;
    }
    m.tap(copy.back);
    EXPECT_EQ(m.label(), "mainmenu") << what << " from " << name;
  }
}

TEST(MenuCopies, AChosenLanguageReplacesTheMenuScreensWithItsOwnAndBackAgain) {
  const std::pair<const char*, std::pair<CopyNames, CopyNames>> cases[] = {{"en", {kEnglish, kSpanish}},
                                                                           {"es", {kSpanish, kEnglish}}};
  for (const auto& [device, copies] : cases) {
    const auto& [first, second] = copies;
    MemoryStoreOpener store;
    MenuRun m(store, device);
    m.openMenu();
    visitEveryScreen(m, first, second, std::string(device).append(" at first"));
    for (const auto& [from, to] : {std::pair{first, second}, std::pair{second, first}}) {
      std::string what = device;
      what.append(" then ").append(languageCode(to.language));
      m.tap("botonmenu4");
      m.tap(from.chooseOther);
      ASSERT_EQ(m.state().settings.language, to.language) << what;
      EXPECT_EQ(m.label(), screenName(4, from)) << what << ": the screen stays";
      m.tap(from.back);
      visitEveryScreen(m, to, from, what);
    }
  }
}

}  // namespace
}  // namespace md
