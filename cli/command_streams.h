#pragma once
// What both programs do around their command: standard streams a caller closed stay
// closed to the files the command opens, a closed pipe is a failed write rather than a
// signal, and output that never arrived fails the command.
namespace md::cli {

int runWithStreams(int argc, char** argv, int (*command)(int argc, char** argv));

}  // namespace md::cli
