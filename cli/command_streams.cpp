#include "cli/command_streams.h"

#include <fcntl.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>

namespace md::cli {

int runWithStreams(int argc, char** argv, int (*command)(int argc, char** argv)) {
  // A standard stream closed by the caller is held by a descriptor that refuses writes, so
  // that no file opened later (the store) takes its number and receives the output.
  for (int fd = 0; fd <= 2; ++fd)
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) open("/dev/null", O_RDONLY | O_CLOEXEC);
  // A reader that has gone (a closed pipe) is a failed write, reported below, not a signal
  // that ends the process before it can clean up.
  std::signal(SIGPIPE, SIG_IGN);
  const int code = command(argc, argv);
  // Output that never arrived is a failure, however the command itself went.
  errno = 0;
  std::cout.flush();
  if (!std::cout) {
    const int why = errno;
    std::cerr << "matchdial: the output cannot be written" << (why ? std::string(": ") + std::strerror(why) : "") << "\n";
    return code == 0 ? 1 : code;
  }
  return code;
}

}  // namespace md::cli
