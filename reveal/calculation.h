#pragma once
// The calculation run over the shared state: cleans the stored names, then hands the
// entries to the engine and keeps its result in AppState.
#include "app/app_state.h"

namespace md {

// Removes one leading blank from each stored name, person 1 then person 2.
void cleanNames(AppState& s);

// Computes every CompatibilityResult field from the (cleaned) entries (compatibilityOf).
void computeResult(AppState& s);

// cleanNames, then computeResult.
void calculate(AppState& s);

}  // namespace md
