#include "cli/options.h"

namespace md::cli {

// Replaced by the renderer's version once the window layer exists.
void installPlatformDrawing(DriverOptions&, const CommonOptions&, const std::filesystem::path&, std::ostream&) {}

}  // namespace md::cli
