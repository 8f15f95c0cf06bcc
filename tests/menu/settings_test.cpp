/*
 * Checks the colour and language screens of the menu, each of which exists in an English and a
 * Spanish copy with its own element names. A tap is followed through to the settings, the lamps,
 * the sound count and the store, where a write is followed by a flush. The language setting
 * decides which copy the next entry shows, while a screen already open stays as it is. Tests that
 * change the language midway therefore leave by the back button of the copy still showing.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "content/content.h"
#include "tests/menu/menu_fixture.h"

namespace md {
namespace {

using testing::MenuRun;

// Elements of the Spanish copy end in "b": colour(2, true) gives "color2b" and colour(2, false)
// gives "color2".
std::string colour(int n, bool spanish) { return "color" + std::to_string(n) + (spanish ? "b" : ""); }

// The numbers (1 to 6) of the colour buttons showing "on".
std::vector<int> lit(MenuRun& m, bool spanish) {
  std::vector<int> on;
  for (int n = 1; n <= 6; ++n)
    if (m.look(colour(n, spanish)) == "on") on.push_back(n);
  return on;
}

TEST(MenuSkins, EachButtonLightsOnlyItselfAndTurnsCoverAndDoorsAtOnce) {
  for (bool spanish : {false, true}) {
    for (int n = 1; n <= 6; ++n) {
      // Buttons count from 1 and the names from 0, so color1 stands for skinNames()[0]. The order
      // of that list is thus tied to the buttons.
      const std::string& skin = skinNames()[n - 1];
      const std::string what = colour(n, spanish);
      MemoryStoreOpener store;
      MenuRun m(store, spanish ? "es" : "en");
      m.openMenu();
      m.tap("botonmenu3");
      ASSERT_EQ(m.label(), spanish ? "menuscreen3e" : "menuscreen3") << what;
      const int clicks = m.plays("click");
      m.tap(what);
      EXPECT_EQ(m.state().settings.coverskin, skin) << what;
      for (const char* skinned : {"backgroundcover", "gate1", "gate2"})
        EXPECT_EQ(m.look(skinned), skin) << what << ": " << skinned;
      // Comparing the whole list also fails when an earlier lamp stays lit beside the new one.
      EXPECT_EQ(lit(m, spanish), std::vector<int>{n}) << what;
      EXPECT_EQ(m.plays("click"), clicks + 1) << what;
      // The full list of calls is compared, so a write made while opening the menu or entering the
      // screen would fail here too.
      EXPECT_EQ(m.storeCalls(), (std::vector<std::string>{"write coverskin=" + skin, "flush"})) << what;
      EXPECT_EQ(store.committed["coverskin"], skin) << what;
      EXPECT_EQ(m.label(), spanish ? "menuscreen3e" : "menuscreen3") << what << ": the screen holds";
    }
  }
}

TEST(MenuSkins, EntryLightsTheCurrentSkinAndNoneForAnUnknownName) {
  // "plaid" and the empty name match no button, so nothing may be lit for them; there is no
  // fallback to a default lamp.
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"red", {1}}, {"purple", {5}}, {"gold", {6}}, {"plaid", {}}, {"", {}}};
  for (const auto& [skin, expected] : cases) {
    for (bool spanish : {false, true}) {
      MemoryStoreOpener store;
      MenuRun m(store, spanish ? "es" : "en");
      // Set directly in the settings and before the menu opens, so the store sees no call unless
      // entering the screen makes one.
      m.state().settings.coverskin = skin;
      m.openMenu();
      m.tap("botonmenu3");
      EXPECT_EQ(lit(m, spanish), expected) << skin << (spanish ? " (es)" : " (en)");
      EXPECT_TRUE(m.storeCalls().empty()) << skin << ": entering writes nothing";
    }
  }
}

TEST(MenuSkins, TheSameSkinAgainWritesAgainAndBothCopiesShareTheChoice) {
  MemoryStoreOpener store;
  MenuRun m(store);
  m.openMenu();
  m.tap("botonmenu3");
  m.tap("color6");
  m.tap("color6");
  // The second tap changes nothing, yet gives its own write and flush: two taps, four calls.
  EXPECT_EQ(m.storeCalls(), (std::vector<std::string>{"write coverskin=gold", "flush", "write coverskin=gold", "flush"}));
  EXPECT_EQ(lit(m, false), std::vector<int>{6});

  // Chosen on the Spanish copy, lit on the English one at its next entry.
  m.state().settings.language = Language::Spanish;
  // The flag is already Spanish but the English copy is still up, so its own button leads out; the
  // copy is picked at the next entry.
  m.tap("gobackmenu");
  m.tap("botonmenu3");
  ASSERT_EQ(m.label(), "menuscreen3e");
  EXPECT_EQ(lit(m, true), std::vector<int>{6});
  m.tap("color2b");
  m.state().settings.language = Language::English;
  // The same the other way round: the setting is English again while the Spanish copy, with its
  // regresarmenu button, still shows.
  m.tap("regresarmenu");
  m.tap("botonmenu3");
  ASSERT_EQ(m.label(), "menuscreen3");
  EXPECT_EQ(lit(m, false), std::vector<int>{2});
}

TEST(MenuLanguage, IndicatorsFollowTheFlagOnEntry) {
  for (bool spanish : {false, true}) {
    MemoryStoreOpener store;
    MenuRun m(store, spanish ? "es" : "en");
    m.openMenu();
    m.tap("botonmenu4");
    const std::string b = spanish ? "b" : "";
    // The first lamp stands for English and the second for Spanish, in both copies, and just one
    // of them is on.
    EXPECT_EQ(m.look("burbulang1" + b), spanish ? "off" : "on") << spanish;
    EXPECT_EQ(m.look("burbulang2" + b), spanish ? "on" : "off") << spanish;
  }
}

TEST(MenuLanguage, SpanishChosenOnTheEnglishScreenKeepsItEnglishAndTurnsLaterScreens) {
  MemoryStoreOpener store;
  MenuRun m(store);
  m.openMenu();
  m.tap("botonmenu4");
  const int clicks = m.plays("click");
  m.tap("butspan");
  EXPECT_EQ(m.state().settings.language, Language::Spanish);
  EXPECT_EQ(m.look("burbulang1"), "off");
  EXPECT_EQ(m.look("burbulang2"), "on");
  EXPECT_EQ(m.plays("click"), clicks + 1);
  // The language is stored as a yes or no under "spanish", not by name; choosing English later
  // stores "false".
  EXPECT_EQ(m.storeCalls(), (std::vector<std::string>{"write spanish=true", "flush"}));
  EXPECT_EQ(store.committed["spanish"], "true");
  EXPECT_EQ(m.label(), "menuscreen4") << "the screen stays";
  EXPECT_TRUE(m.shown("gobackmenu"));
  EXPECT_EQ(m.element("menuscreen4.title").text, m.texts(Language::English).ui("language.title"));

  m.tap("gobackmenu");
  // The menu is where the new language first shows: its background takes the look "menu2" and its
  // entries the Spanish texts.
  EXPECT_EQ(m.look("blackbackgroundmenu"), "menu2");
  EXPECT_EQ(m.element("botonmenu1.label").text, m.texts(Language::Spanish).ui("menu.entry1"));
  m.tap("botonmenu4");
  EXPECT_EQ(m.label(), "menuscreen4e");
  EXPECT_TRUE(m.shown("regresarmenu"));
  EXPECT_EQ(m.look("burbulang1b"), "off");
  EXPECT_EQ(m.look("burbulang2b"), "on");

  // The mirror case: English chosen on the Spanish copy moves the lamps at once, but the label
  // stays menuscreen4e until the screen is left.
  m.tap("buteng2");
  EXPECT_EQ(m.state().settings.language, Language::English);
  EXPECT_EQ(m.look("burbulang1b"), "on");
  EXPECT_EQ(m.look("burbulang2b"), "off");
  EXPECT_EQ(m.label(), "menuscreen4e");
  EXPECT_EQ(store.committed["spanish"], "false");
  m.tap("regresarmenu");
  EXPECT_EQ(m.look("blackbackgroundmenu"), "menu");
  m.tap("botonmenu1");
  EXPECT_EQ(m.label(), "menuscreen1");
  EXPECT_EQ(m.element("instrucciones.pagetitle").text, m.texts(Language::English).ui("instructions.1.title"));
}

}  // namespace
}  // namespace md
