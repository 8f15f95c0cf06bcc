#pragma once
// Text from outside (an argument, a script line, a path) as a message shows it: a JSON
// string, so escape sequences, NUL and broken UTF-8 never reach the terminal as they are.
#include <string>

#include <nlohmann/json.hpp>

namespace md {

inline std::string quotedText(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace md
