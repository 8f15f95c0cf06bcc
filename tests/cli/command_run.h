#pragma once
// Runs the matchdial binary as a user would, with the faults a test needs: a cap on the
// size of every file it writes (a disk that fills up), a changed environment, another user.
#include <sys/types.h>

#include <string>
#include <vector>

namespace md::clitest {

// Where the command's standard output goes: a pipe the test reads, a device that is always
// full, or nowhere (the descriptor closed).
enum class Output { Pipe, Full, Closed };

struct CommandRun {
  std::vector<std::string> args;   // after the program name
  std::string input;               // standard input
  long fileSizeLimit = 0;          // > 0: no file it writes grows past this many bytes
  std::vector<std::string> unset;  // environment variables taken away
  std::vector<std::string> set;    // NAME=value added to the environment
  uid_t uid = 0;                   // > 0: runs as this user (needs root)
  Output output = Output::Pipe;
  bool ignorePipeSignal = false;   // started with SIGPIPE ignored, as some shells start programs
  std::string program;             // empty: matchdial
};

struct CommandResult {
  int exitCode = -1;  // -1: it did not exit by itself
  std::string out, err;
};

CommandResult run(const CommandRun& command);
CommandResult run(std::vector<std::string> args, std::string input = "");

// A command that runs while the test talks to it through its standard input and output.
class RunningCommand {
 public:
  explicit RunningCommand(const CommandRun& command);
  ~RunningCommand();
  bool started() const { return pid_ > 0; }
  void send(const std::string& text);
  void signal(int sig);
  // The reader of its output goes away.
  void closeOutput();
  // The next output line that holds `text`, skipping the others; "" when the output ends or
  // nothing comes within `seconds` (a safety net against a hang, not a measurement).
  std::string lineWith(const std::string& text, int seconds);
  // Closes its input and waits for its exit code (-1 when a signal ended it).
  int finish();

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  std::string pending_;
};

}  // namespace md::clitest
