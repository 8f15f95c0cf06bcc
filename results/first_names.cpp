/*
 * Cuts a stored name into pieces and shortens a text by whole reader's characters, never inside
 * one.
 */
#include "results/first_names.h"

#include "engine/numerology.h"
#include "text/clusters.h"

namespace md {

std::vector<std::string> splitAtBlanks(std::string_view name) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  while (true) {
    const std::size_t blank = name.find(' ', from);
    // At the last piece blank is npos, and npos - from still reaches past the end, so substr takes
    // all the rest.
    pieces.emplace_back(name.substr(from, blank - from));
    if (blank == std::string_view::npos) return pieces;
    from = blank + 1;
  }
}

std::string shortenedTo(std::string_view text, std::size_t clusters) {
  std::size_t count = 0, keptBytes = 0;
  for (std::string_view c : Clusters(text)) {
    // The cut is noted where the last allowed character starts and used only if another follows:
    // at 3, "Anna" gives "An…" while "Ann" stays whole.
    if (++count == clusters) keptBytes = static_cast<std::size_t>(c.data() - text.data());
    if (count > clusters) return std::string(text.substr(0, keptBytes)) + "\u2026";
  }
  return std::string(text);
}

std::string displayedFirstName(std::string_view storedName) { return capitalized(splitAtBlanks(storedName).front()); }

}  // namespace md
