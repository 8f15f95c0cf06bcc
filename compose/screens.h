#pragma once
// Wires every screen of the app to the app object; the one place that knows them all.
// It sits above the screens, since they all build on the app.
#include <memory>
#include <vector>

#include "app/app.h"

namespace md {

std::vector<std::unique_ptr<Screen>> composeScreens(App& app);

}  // namespace md
