#pragma once
// A fresh folder under the system's temporary one, with a name no other has, removed with
// all it holds when it goes out of scope (what was made unwritable inside is made writable
// first, so nothing is left behind).
#include <filesystem>
#include <string_view>

namespace md {

class TemporaryFolder {
 public:
  // Named `prefix` and six random characters; path() is empty when none could be made.
  explicit TemporaryFolder(std::string_view prefix = "matchdial");
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace md
