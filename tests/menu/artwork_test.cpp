/*
 * Walks the menu layer's element tree on every menu screen in both languages and checks that each
 * visible element's artwork exists among the embedded resources.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content/resources.h"
#include "tests/menu/menu_fixture.h"

namespace md {
namespace {

using testing::MenuRun;

// Every shown element of the menu layer that draws artwork finds a shipped file for its look.
void expectArtworkShipped(MenuRun& m, const std::string& where) {
  // A std::function rather than auto, because the lambda calls itself by name.
  std::function<void(const Element&)> visit = [&](const Element& e) {
    // A hidden element ends the walk for its whole branch, so its children are not checked.
    if (!e.visible) return;
    if (!e.artwork.empty()) {
      // A file for the exact look is tried first, then a plain one shared by all looks.
      const bool found = embeddedResource("assets/" + e.artwork + "@" + e.look + ".svg") ||
                         embeddedResource("assets/" + e.artwork + ".svg");
      EXPECT_TRUE(found) << where << ": " << e.name << " draws " << e.artwork << "@" << e.look;
    }
    for (const auto& c : e.children()) visit(*c);
  };
  visit(m.app().layer(Layer::Menu));
}

TEST(MenuArtwork, EveryScreenAndPageDrawsShippedArtwork) {
  for (const char* device : {"en", "es"}) {
    // Declared before the run, which keeps a pointer to it, so that it is destroyed after it.
    MemoryStoreOpener store;
    MenuRun m(store, device);
    m.openMenu();
    expectArtworkShipped(m, std::string(device) + " main menu");
    for (int n = 1; n <= 4; ++n) {
      m.tap("botonmenu" + std::to_string(n));
      expectArtworkShipped(m, m.label());
      // The first entry has nine pages; opening it shows page 1, so the steps start at 2.
      if (n == 1)
        for (int k = 2; k <= 9; ++k) {
          m.tap("rightstep");
          expectArtworkShipped(m, m.label() + " step " + std::to_string(k));
        }
      // Back to the main menu, where the next entry's button can be tapped.
      m.script("key back");
    }
  }
}

}  // namespace
}  // namespace md
