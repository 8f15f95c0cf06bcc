/*
 * Starts a program as a child process with pipes on its standard streams and collects its output
 * and exit code. Both ways in go through spawn, which forks and applies the faults that a
 * CommandRun asks for. The run functions feed the whole input, read both outputs to their end and
 * then wait for the exit code, while RunningCommand keeps the pipes open between calls until
 * finish. Both leave SIGPIPE ignored in the test process, so writing to a command that has gone
 * fails instead of ending the tests.
 */
#include "tests/cli/command_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace md::clitest {
namespace {

// The name must start the entry and be followed by "=": unsetting DISPLAY removes "DISPLAY=:0" but
// keeps "WAYLAND_DISPLAY=x".
std::vector<std::string> environmentWithout(const std::vector<std::string>& unset) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool keep = true;
    for (const std::string& name : unset) keep = keep && entry.rfind(name + "=", 0) != 0;
    if (keep) env.push_back(entry);
  }
  return env;
}

// The result points into `texts`, which must outlive it and stay unchanged.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

// Starts the command with its standard input, output and error on pipes; `fds` gets the
// parent's ends in that order. Returns the process id, or -1.
pid_t spawn(const CommandRun& command, int fds[3]) {
  std::vector<std::string> argv = {command.program.empty() ? std::string(MATCHDIAL_BINARY) : command.program};
  argv.insert(argv.end(), command.args.begin(), command.args.end());
  std::vector<std::string> env = environmentWithout(command.unset);
  // Added after the removals, so a variable listed in both `unset` and `set` is replaced by its
  // new value.
  env.insert(env.end(), command.set.begin(), command.set.end());
  std::vector<char*> cargv = pointers(argv), cenv = pointers(env);
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // If the child kept the write end of its own input pipe, it would never see the end of its
    // input.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    if (command.output == Output::Full) {
      const int full = open("/dev/full", O_WRONLY);
      if (full < 0 || dup2(full, 1) < 0) _exit(126);
      close(full);
    }
    if (command.output == Output::Closed) close(1);
    // An ignored signal stays ignored across exec, and the test process ignores SIGPIPE after its
    // first run, so the default has to be restored here.
    signal(SIGPIPE, command.ignorePipeSignal ? SIG_IGN : SIG_DFL);
    if (command.fileSizeLimit > 0) {
      // Past the cap a write fails with EFBIG instead of the signal ending the process.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit cap{static_cast<rlim_t>(command.fileSizeLimit), static_cast<rlim_t>(command.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &cap);
    }
    if (command.uid > 0) {
      // Another user may not reach the checkout (a clone inside a folder of mode 0700): the
      // binary is opened while the test's user can still reach it, and run from that.
      const int exe = open(cargv[0], O_RDONLY | O_CLOEXEC);
      // The group changes first, since after setuid the process may no longer have the right to do
      // so. Exit code 126 marks a failed setup, 127 a program that could not be executed.
      if (exe < 0 || setgid(command.uid) != 0 || setuid(command.uid) != 0 || chdir("/") != 0) _exit(126);
      fexecve(exe, cargv.data(), cenv.data());
      _exit(127);
    }
    execve(cargv[0], cargv.data(), cenv.data());
    _exit(127);
  }
  // While the parent held a write end of an output pipe, reading from that pipe would never reach
  // its end.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  fds[0] = in[1];
  fds[1] = out[0];
  fds[2] = err[0];
  if (pid < 0)
    for (int i = 0; i < 3; ++i) close(fds[i]);
  return pid;
}

int exitCodeOf(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

CommandResult run(const CommandRun& command) {
  CommandResult result;
  int fd[3];
  const pid_t pid = spawn(command, fd);
  if (pid < 0) return result;
  // Feeds the input and reads both outputs together, so that no pipe fills and stalls.
  ::signal(SIGPIPE, SIG_IGN);
  std::size_t fed = 0;
  if (command.input.empty()) close(fd[0]);
  // poll skips an entry whose descriptor is negative, so -1 marks a stream as finished, here and
  // in the loop.
  pollfd fds[3] = {{fd[1], POLLIN, 0}, {fd[2], POLLIN, 0}, {command.input.empty() ? -1 : fd[0], POLLOUT, 0}};
  // The loop ends with the outputs, not with the input, because a command may exit without reading
  // all it was sent.
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    if (poll(fds, 3, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buf[8192];
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
      } else {
        (i == 0 ? result.out : result.err).append(buf, static_cast<std::size_t>(n));
      }
    }
    if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = write(fds[2].fd, command.input.data() + fed, command.input.size() - fed);
      if (n > 0) fed += static_cast<std::size_t>(n);
      // Closing after the last byte gives the command its end of input; a failed write ends the
      // feeding too.
      if (n <= 0 || fed == command.input.size()) {
        close(fds[2].fd);
        fds[2].fd = -1;
      }
    }
  }
  if (fds[2].fd >= 0) close(fds[2].fd);
  result.exitCode = exitCodeOf(pid);
  return result;
}

CommandResult run(std::vector<std::string> args, std::string input) {
  CommandRun command;
  command.args = std::move(args);
  command.input = std::move(input);
  return run(command);
}

// After a failed start the descriptors stay -1: send does nothing, lineWith returns "" and finish
// returns -1.
RunningCommand::RunningCommand(const CommandRun& command) {
  int fd[3];
  pid_ = spawn(command, fd);
  if (pid_ < 0) return;
  in_ = fd[0];
  out_ = fd[1];
  err_ = fd[2];
  ::signal(SIGPIPE, SIG_IGN);
}

// The kill comes first because finish would otherwise wait for a command that may never stop.
// After an earlier finish, pid_ is -1 and nothing is left to do.
RunningCommand::~RunningCommand() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    finish();
  }
}

void RunningCommand::send(const std::string& text) {
  for (std::size_t sent = 0; in_ >= 0 && sent < text.size();) {
    const ssize_t n = write(in_, text.data() + sent, text.size() - sent);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

void RunningCommand::signal(int sig) {
  // Without the check, a pid_ of -1 would make kill signal every process this user may signal.
  if (pid_ > 0) kill(pid_, sig);
}

void RunningCommand::closeOutput() {
  if (out_ >= 0) close(out_);
  out_ = -1;
}

// Lines that do not match are dropped for good, so a later call cannot find them. A partial line
// waits in pending_: from "ab\ncd" only "ab" is examined, and "cd" stays until its newline comes.
// The wait in seconds starts afresh after each read.
std::string RunningCommand::lineWith(const std::string& text, int seconds) {
  for (;;) {
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      if (line.find(text) != std::string::npos) return line;
    }
    pollfd p{out_, POLLIN, 0};
    if (out_ < 0 || poll(&p, 1, seconds * 1000) <= 0) return "";
    char buf[8192];
    const ssize_t n = read(out_, buf, sizeof buf);
    if (n <= 0) return "";
    pending_.append(buf, static_cast<std::size_t>(n));
  }
}

int RunningCommand::finish() {
  // Closing the input first lets a command that reads until the end of its input stop by itself;
  // otherwise the reads below could wait forever.
  if (in_ >= 0) close(in_);
  in_ = -1;
  if (out_ >= 0) {
    // Drains what is left, so that the command never waits on a full pipe.
    char buf[8192];
    while (read(out_, buf, sizeof buf) > 0) {
    }
    close(out_);
  }
  out_ = -1;
  if (err_ >= 0) {
    char buf[8192];
    while (read(err_, buf, sizeof buf) > 0) {
    }
    close(err_);
  }
  err_ = -1;
  const int code = pid_ > 0 ? exitCodeOf(pid_) : -1;
  // Forgetting the process id keeps a second finish, or the destructor, from waiting for or
  // killing a process that is already gone.
  pid_ = -1;
  return code;
}

}  // namespace md::clitest
