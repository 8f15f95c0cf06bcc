/*
 * Replaces this process with the headless program, passing the user's arguments on, so control
 * returns here only when the start failed.
 */
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/quoted.h"
#include "cli/commands.h"

namespace md::cli {

int runHeadless(char** argv, std::ostream& err) {
  // Beside this program, wherever it was started from; else wherever PATH finds it.
  constexpr const char* kProgram = "matchdial-headless";
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::string program = ec ? kProgram : (self.parent_path() / kProgram).string();
  // The new argv[0] is the program being started and argv[1] onwards is copied as pointers, so
  // `program` must stay unchanged until exec.
  std::vector<char*> args{program.data()};
  for (char** a = argv + 1; *a; ++a) args.push_back(*a);
  args.push_back(nullptr);
  if (ec) execvp(program.c_str(), args.data());
  else execv(program.c_str(), args.data());
  err << "matchdial: cannot start " << quotedText(program) << ": " << std::strerror(errno) << "\n";
  return 1;
}

}  // namespace md::cli
