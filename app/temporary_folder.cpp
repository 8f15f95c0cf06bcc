/*
 * Ties a folder's life to an object: mkdtemp makes it, the destructor removes it, and an empty
 * path_ marks failure.
 */
#include "app/temporary_folder.h"

#include <stdlib.h>

#include <string>

namespace md {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) return;
  std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp writes the chosen name over the X's in pattern.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  // A directory gains owner access before increment descends into it.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

}  // namespace md
