#pragma once
// The first names the results show: the stored full name split at every blank, its first
// piece with a capital first letter and the rest small.
#include <string>
#include <string_view>
#include <vector>

namespace md {

// Every blank splits, so neighbouring blanks give empty pieces and a name that begins with
// a blank has an empty first piece. Never empty: "" gives one empty piece.
std::vector<std::string> splitAtBlanks(std::string_view name);

// The text when it has at most `clusters` characters (as a reader counts them), else its
// first clusters - 1 and "…".
std::string shortenedTo(std::string_view text, std::size_t clusters);

// capitalized of the first piece: "mARY jane smith" gives "Mary", " ann" gives "".
std::string displayedFirstName(std::string_view storedName);

}  // namespace md
