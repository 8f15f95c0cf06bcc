/*
 * Builds the Shell first, then the EntryScreen, on one App, and passes their ownership to the
 * caller.
 */
#include "app/screens.h"

#include "app/shell.h"
#include "entry/entry_screen.h"

namespace md {

std::vector<std::unique_ptr<Screen>> installScreens(App& app) {
  std::vector<std::unique_ptr<Screen>> screens;
  screens.push_back(std::make_unique<Shell>(app));
  screens.push_back(std::make_unique<EntryScreen>(app));
  return screens;
}

}  // namespace md
