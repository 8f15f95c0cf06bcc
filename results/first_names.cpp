#include "results/first_names.h"

#include "engine/numerology.h"

namespace md {

std::vector<std::string> splitAtBlanks(std::string_view name) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  while (true) {
    const std::size_t blank = name.find(' ', from);
    pieces.emplace_back(name.substr(from, blank - from));
    if (blank == std::string_view::npos) return pieces;
    from = blank + 1;
  }
}

std::string displayedFirstName(std::string_view storedName) { return capitalized(splitAtBlanks(storedName).front()); }

}  // namespace md
