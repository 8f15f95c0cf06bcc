#include "cli/signal_cleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace md::cli {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Written before the handlers are set, read only by them.
char folderToRemove[PATH_MAX];

// Removes `name` under `dir` and, for a folder, all it holds, with system calls only: it
// runs in a signal handler. Each pass reads the folder from its start again, since
// entries removed during a read may make it skip others.
void removeTree(int dir, const char* name, int depth) {
  if (unlinkat(dir, name, 0) == 0 || depth > 32) return;
  const int fd = openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  for (bool removed = true; removed;) {
    removed = false;
    lseek(fd, 0, SEEK_SET);
    alignas(dirent64) char buf[4096];
    for (ssize_t n; (n = getdents64(fd, buf, sizeof buf)) > 0;) {
      for (ssize_t at = 0; at < n;) {
        const auto* entry = reinterpret_cast<const dirent64*>(buf + at);
        at += entry->d_reclen;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        removeTree(fd, entry->d_name, depth + 1);
        removed = true;
      }
    }
  }
  close(fd);
  unlinkat(dir, name, AT_REMOVEDIR);
}

void onSignal(int sig) {
  if (folderToRemove[0]) removeTree(AT_FDCWD, folderToRemove, 0);
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

void removeOnSignal(const std::filesystem::path& folder) {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  // No handler reads the path while it changes. A signal ignored from the start (nohup)
  // stays ignored.
  std::vector<int> caught;
  for (int sig : kSignals) {
    struct sigaction was {};
    sigaction(sig, nullptr, &was);
    if (was.sa_handler == SIG_IGN) continue;
    caught.push_back(sig);
    action.sa_handler = SIG_DFL;
    sigaction(sig, &action, nullptr);
  }
  std::memset(folderToRemove, 0, sizeof folderToRemove);
  const std::string path = folder.empty() ? std::string() : std::filesystem::absolute(folder).string();
  if (path.empty() || path.size() >= sizeof folderToRemove) return;
  std::memcpy(folderToRemove, path.c_str(), path.size());
  action.sa_handler = &onSignal;
  for (int sig : caught) sigaction(sig, &action, nullptr);
}

}  // namespace md::cli
