#pragma once
// The commands of the matchdial executable. Each takes its arguments (after the command
// word) and returns the process exit code: 0 success, 2 bad arguments or input.
#include <iosfwd>
#include <string>
#include <vector>

namespace md::cli {

using Args = std::vector<std::string>;

int runWindow(const Args& args, std::ostream& out, std::ostream& err);
int runReplay(const Args& args, std::ostream& out, std::ostream& err);
int runCalc(const Args& args, std::ostream& out, std::ostream& err);
int runCard(const Args& args, std::ostream& out, std::ostream& err);
int runSounds(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace md::cli
