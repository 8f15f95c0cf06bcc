#pragma once
// Wires every screen of the app to the app object; the one place that knows them all.
#include <memory>
#include <vector>

#include "app/app.h"

namespace md {

std::vector<std::unique_ptr<Screen>> installScreens(App& app);

}  // namespace md
