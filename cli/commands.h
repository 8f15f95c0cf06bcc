#pragma once
// The window app's command line. Each command takes its arguments (after the command word)
// and returns the process exit code: 0 success, 2 bad arguments or input. The commands
// that run the app without a window are headless/'s, in their own program.
#include <iosfwd>
#include <string>
#include <vector>

namespace md::cli {

using Args = std::vector<std::string>;

int runWindow(const Args& args, std::ostream& out, std::ostream& err);
// Hands the whole command line to matchdial-headless beside this program, which runs the
// headless commands; returns only when it cannot be started.
int runHeadless(char** argv, std::ostream& err);

}  // namespace md::cli
