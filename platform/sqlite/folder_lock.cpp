/*
 * Polls for an exclusive flock on the folder's own descriptor, which stays open until the object
 * is destroyed.
 */
#include "platform/sqlite/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <thread>

namespace md {

FolderLock::FolderLock(const std::filesystem::path& folder, std::chrono::steady_clock::time_point deadline) {
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  // The lock is tried before the clock is read, so a past deadline still gets one attempt.
  while (!(held_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0) && errno == EWOULDBLOCK &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace md
