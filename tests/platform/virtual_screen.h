#pragma once
// A virtual X server (Xvfb) for the tests that open the real window.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

extern char** environ;

namespace md::sdl {

// A virtual X server of the given DPI, for as long as the object lives.
class VirtualScreen {
 public:
  explicit VirtualScreen(int dpi) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]), d = std::to_string(dpi);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-dpi", d.c_str(), "-screen", "0", "3840x2400x24",
                          "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addclose(&files, fds[0]);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const bool spawned =
        posix_spawnp(&pid_, "Xvfb", &files, nullptr, const_cast<char* const*>(argv), environ) == 0;
    posix_spawn_file_actions_destroy(&files);
    close(fds[1]);
    // The server writes its display number once it takes connections (or closes on failure).
    std::string number;
    char c;
    while (spawned && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!spawned) pid_ = -1;
    if (!number.empty()) display_ = ":" + number;
  }
  ~VirtualScreen() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::optional<std::string>& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::optional<std::string> display_;
};

}  // namespace md::sdl
