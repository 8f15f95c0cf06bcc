#include "app/screens.h"

#include "app/shell.h"

namespace md {

std::vector<std::unique_ptr<Screen>> installScreens(App& app) {
  std::vector<std::unique_ptr<Screen>> screens;
  screens.push_back(std::make_unique<Shell>(app));
  return screens;
}

}  // namespace md
