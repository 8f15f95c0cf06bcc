#include "compose/screens.h"

#include "app/shell.h"
#include "entry/entry_screen.h"
#include "menu/menu_screen.h"
#include "results/results_screen.h"
#include "reveal/reveal.h"

namespace md {

std::vector<std::unique_ptr<Screen>> composeScreens(App& app) {
  auto shell = std::make_unique<Shell>(app);
  auto entry = std::make_unique<EntryScreen>(app);
  auto reveal = std::make_unique<Reveal>(app, shell->doors(), entry->controls());
  auto menu = std::make_unique<MenuScreen>(app, shell->backdrop());
  auto results = std::make_unique<ResultsScreen>(app, reveal->revealedTexts());

  // The main-screen set-up, step by step; the order is the set-up's, not the screens'.
  app.flow.on(Step::Start, [shell = shell.get(), entry = entry.get(), reveal = reveal.get()](int) {
    Element& main = shell->beginMainScreen();  // empties every layer; the menu button
    entry->build(main);                        // the dials and buttons bind their handlers
    reveal->build(main);                       // the gauge above them, and its touch guard
    shell->finishMainScreen();                 // the Back key and menu button, bound last
  });
  // Opening the menu: the menu layer, emptied at every start, is built under the doors
  // before they open.
  app.flow.on(Step::MenuOpening, [shell = shell.get(), menu = menu.get()](int k) {
    if (k == 0) menu->build();
    shell->menuOpening(k);
  });
  app.dumpExtra = [menu = menu.get()](nlohmann::json& state) { menu->addDumpFields(state); };

  std::vector<std::unique_ptr<Screen>> screens;
  screens.push_back(std::move(shell));
  screens.push_back(std::move(entry));
  screens.push_back(std::move(reveal));
  screens.push_back(std::move(menu));
  screens.push_back(std::move(results));
  return screens;
}

}  // namespace md
