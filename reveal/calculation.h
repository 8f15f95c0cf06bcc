#pragma once
// The whole compatibility calculation over the shared state. Pure: no screen, no I/O.
#include "app/app_state.h"

namespace md {

// Removes one leading blank from each stored name, person 1 then person 2.
void cleanNames(AppState& s);

// Computes every CompatibilityResult field from the (cleaned) entries, in dependency order:
// soul, personal and expression numbers with their percentages, life paths, signs, first-name
// numbers and the sex flag, then the mean and the final score.
void computeResult(AppState& s);

// cleanNames, then computeResult.
void calculate(AppState& s);

}  // namespace md
