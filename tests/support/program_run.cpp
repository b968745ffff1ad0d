/*
 * Puts the emulator's words, if any, before a program's path and runs the resulting command line
 * through the shell, collecting its output and exit code.
 */
#include "program_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

std::vector<std::string> ProgramWords(const std::string& program) {
  std::vector<std::string> words;
  std::istringstream emulator(JXQ_PROGRAM_EMULATOR);  // CMake's cross-compiling emulator, blank-separated
  for (std::string word; emulator >> word;) words.push_back(word);
  words.push_back(program);
  return words;
}

std::string ProgramCommand(const std::string& program) {
  std::string command;
  for (const std::string& word : ProgramWords(program)) command += (command.empty() ? "" : " ") + word;
  return command;
}

// Output is appended, so text already in *output stays in front; reading to end of file before
// pclose keeps a full pipe from blocking the program.
int RunProgram(const std::string& program, const std::string& arguments, std::string* output) {
  const std::string command = ProgramCommand(program) + " " + arguments + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char chunk[512];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output->append(chunk, n);
  // pclose returns a wait status, not the exit code: on Linux exit code 3 arrives as 768, which
  // WEXITSTATUS turns back into 3.
  const int status = pclose(pipe);
  return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ProgramRun Program(const std::string& program, const std::string& arguments) {
  std::string text;
  const int exitCode = RunProgram(program, arguments, &text);
  return {exitCode, text};
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }
