/*
 * Answers the window command with a message and exit code 1.
 */
#include <ostream>

#include "cli/commands.h"

namespace md::cli {

int runWindow(const Args&, std::ostream&, std::ostream& err) {
  err << "matchdial: the window is not built yet\n";
  return 1;
}

}  // namespace md::cli
