// Programs of this build that a test starts, such as jxqsim and jxqcheat.
// In a cross build (the suite on mipsel) they run through the same emulator
// as the test programs themselves, or they would not start at all.
#pragma once

#include <string>
#include <vector>

// The words that start `program`: the emulator's, if any, then the program.
std::vector<std::string> ProgramWords(const std::string& program);
// The same words as the start of a shell command line.
std::string ProgramCommand(const std::string& program);

// Runs `program` with `arguments` (shell words) through the shell, its
// output and its errors into *output. The program's exit code, or -1 when
// it could not start or did not exit.
int RunProgram(const std::string& program, const std::string& arguments, std::string* output);

// The same run as a record: the exit code and what it printed (stdout and
// stderr together).
struct ProgramRun {
  int exitCode;
  std::string output;
};
ProgramRun Program(const std::string& program, const std::string& arguments);

// The text as one shell word, in single quotes.
std::string Quoted(const std::string& text);
