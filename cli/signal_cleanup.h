#pragma once
#include <filesystem>

namespace md::cli {

// While set, SIGINT, SIGTERM and SIGHUP first remove `folder` (a run's temporary data
// folder) and then end the process as the signal would have. One folder at a time; an
// empty path clears it.
void removeOnSignal(const std::filesystem::path& folder);

}  // namespace md::cli
