#pragma once
// matchdial monkey --events N --seed S [--data-dir DIR]: the app under random events, its
// invariants checked after every step; exit 0 when none broke, 1 when one did, 2 bad arguments.
#include "cli/commands.h"

namespace md::cli {

int runMonkey(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace md::cli
