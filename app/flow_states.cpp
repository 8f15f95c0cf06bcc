/*
 * Builds the table of named flow states, each with a number and a flag, and returns it by value.
 */
#include "app/app.h"

namespace md {

std::vector<FlowStateDef> appFlowStates() {
  std::vector<FlowStateDef> s = {
      {"startup", 1, false}, {"intro", 75, false},   {"start", 1, false},   {"first", 1, true},
      {"second", 1, true},   {"calculo", 136, false}, {"results", 1, true},  {"resultados", 1, true},
      {"regresar", 14, false}, {"menu", 18, false},   {"mainmenu", 1, true},
  };
  // Adds eight entries: menuscreen1 to menuscreen4, then menuscreen1e to menuscreen4e.
  for (const char* suffix : {"", "e"})
    for (int n = 1; n <= 4; ++n) s.push_back({"menuscreen" + std::to_string(n) + suffix, 1, true});
  s.push_back({"regresar2", 14, false});
  return s;
}

}  // namespace md
