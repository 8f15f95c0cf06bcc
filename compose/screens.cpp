#include "compose/screens.h"

#include "app/shell.h"
#include "entry/entry_screen.h"
#include "menu/menu_screen.h"
#include "results/results_screen.h"
#include "reveal/reveal.h"

namespace md {

std::vector<std::unique_ptr<Screen>> composeScreens(App& app) {
  std::vector<std::unique_ptr<Screen>> screens;
  auto shell = std::make_unique<Shell>(app);
  Doors& doors = shell->doors();
  screens.push_back(std::move(shell));
  screens.push_back(std::make_unique<EntryScreen>(app));
  screens.push_back(std::make_unique<Reveal>(app, doors));
  screens.push_back(std::make_unique<MenuScreen>(app, doors));
  screens.push_back(std::make_unique<ResultsScreen>(app));
  return screens;
}

}  // namespace md
