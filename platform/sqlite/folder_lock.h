#pragma once
#include <chrono>
#include <filesystem>

namespace md {

// An exclusive lock on a folder shared by every instance of the app (flock on the folder
// itself, so no file is added): the store takes it to move a file aside and make a fresh
// one, so that one instance never moves aside what another has just made. Waits until
// `deadline` at most; held() says whether it was taken.
class FolderLock {
 public:
  FolderLock(const std::filesystem::path& folder, std::chrono::steady_clock::time_point deadline);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace md
