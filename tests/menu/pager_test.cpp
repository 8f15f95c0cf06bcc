/*
 * Drives the nine-step instruction pager by taps and reads the step back from the driver's state
 * dump. One test walks it end to end in both languages with both forward controls, one leaves and
 * re-enters the screen to see the step start over, and one checks that the pictures stay inside
 * their window. Each run opens the menu and taps botonmenu1 first, because the dump reports no
 * step before that.
 */
#include <gtest/gtest.h>

#include "content/content.h"
#include "tests/menu/menu_fixture.h"

namespace md {
namespace {

using testing::MenuRun;

// The step the dump reports, or 0 when the pager does not exist.
int step(MenuRun& m) {
  // The key is missing from the dump while there is no pager, so it is looked for before it is
  // read. Steps count from 1, which leaves 0 free to mean "no pager".
  nlohmann::ordered_json s = m.driver().dump()["state"];
  return s.contains("pasoinstrucciones") ? s["pasoinstrucciones"].get<int>() : 0;
}

struct PagerCase {
  const char* device;
  const char* forward;  // rightstep or the further area
};

TEST(MenuPager, StepsOneAtATimeBetweenItsEndsWithoutWrapping) {
  const PagerCase cases[] = {{"en", "rightstep"}, {"en", "clickadicional"}, {"es", "rightstep"}, {"es", "clickadicional"}};
  for (const PagerCase& c : cases) {
    const std::string what = std::string(c.device) + " by " + c.forward;
    const Language lang = std::string(c.device) == "es" ? Language::Spanish : Language::English;
    MemoryStoreOpener store;
    MenuRun m(store, c.device);
    m.openMenu();
    EXPECT_EQ(step(m), 0) << what << ": no pager in the main menu";
    m.tap("botonmenu1");
    ASSERT_EQ(step(m), 1) << what;

    // Counted after the menu taps, so the sum at the end covers the pager's own taps alone.
    const int clicks = m.plays("click");
    m.tap("leftstep");
    EXPECT_EQ(step(m), 1) << what << ": back on step 1 stays";
    for (int k = 2; k <= 9; ++k) {
      m.tap(c.forward);
      ASSERT_EQ(step(m), k) << what;
      EXPECT_EQ(m.element("instrucciones.pagetitle").text,
                m.texts(lang).ui("instructions." + std::to_string(k) + ".title"))
          << what << " step " << k;
      EXPECT_EQ(m.element("instrucciones.pagebody").text,
                m.texts(lang).ui("instructions." + std::to_string(k) + ".body"))
          << what << " step " << k;
    }
    m.tap(c.forward);
    EXPECT_EQ(step(m), 9) << what << ": forward on step 9 stays";
    m.tap("leftstep");
    EXPECT_EQ(step(m), 8) << what;
    // 1 tap back on step 1, 8 forward to step 9, 1 forward that stays and 1 back to step 8 make
    // 11. Two of them move nothing and must still click.
    EXPECT_EQ(m.plays("click"), clicks + 11) << what << ": every tap clicks";
    EXPECT_TRUE(m.shown("leftstep")) << what << ": the arrows are never hidden";
    EXPECT_TRUE(m.shown("rightstep")) << what;
    EXPECT_TRUE(m.app().flow.holding()) << what;
  }
}

TEST(MenuPager, StartsAgainAtStepOneOnEveryEntryAndIsGoneElsewhere) {
  MemoryStoreOpener store;
  MenuRun m(store);
  m.openMenu();
  m.tap("botonmenu1");
  // Four taps from step 1 reach step 5, so a step kept by mistake would show at the next entry.
  for (int i = 0; i < 4; ++i) m.tap("rightstep");
  ASSERT_EQ(step(m), 5);
  m.tap("gobackmenu");
  EXPECT_EQ(step(m), 0) << "the step lives only while its screen shows";
  EXPECT_EQ(m.app().stage.find("instrucciones"), nullptr);
  m.tap("botonmenu2");
  EXPECT_EQ(step(m), 0) << "the other information screen has no pager";
  m.script("key back");
  m.tap("botonmenu1");
  EXPECT_EQ(step(m), 1);
  EXPECT_EQ(m.element("instrucciones.pagetitle").text, m.texts(Language::English).ui("instructions.1.title"));
  // One pager, and its handlers bound once: a forward tap moves by one.
  EXPECT_EQ(m.app().stage.findAll("instrucciones").size(), 1u);
  // A second set of handlers would take this single tap to step 3.
  m.tap("rightstep");
  EXPECT_EQ(step(m), 2);
}

TEST(MenuPager, EveryStepShowsAPictureOfWhatItExplains) {
  MemoryStoreOpener store;
  MenuRun m(store);
  m.openMenu();
  m.tap("botonmenu1");
  // Taken once at step 1 and held against all nine steps. Both boxes come from stageBounds(), so
  // they compare directly.
  const Element::Box window = m.element("instrucciones.picture").stageBounds();
  for (int k = 1; k <= 9; ++k) {
    const Element& picture = m.element("instrucciones.picture");
    EXPECT_FALSE(picture.children().empty()) << "step " << k;
    for (const auto& piece : picture.children()) {
      const Element::Box b = piece->stageBounds();
      EXPECT_TRUE(b.left >= window.left && b.right <= window.right && b.top >= window.top && b.bottom <= window.bottom)
          << "step " << k << ": " << piece->name << " leaves the picture window";
    }
    m.tap("rightstep");
  }
}

}  // namespace
}  // namespace md
