#pragma once
// The commands that run without a window, in matchdial-headless: the test kit's
// driver and monkey stay out of the window app. `matchdial COMMAND ...` hands them over.
#include "cli/commands.h"

namespace md::cli {

int runReplay(const Args& args, std::ostream& out, std::ostream& err);
int runCalc(const Args& args, std::ostream& out, std::ostream& err);
int runCard(const Args& args, std::ostream& out, std::ostream& err);
int runSounds(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace md::cli
