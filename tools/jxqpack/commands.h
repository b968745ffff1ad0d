// jxqpack's commands. Each prints its result to `out`, its errors as one
// line each to `err`, and returns the process's exit code: 0 done, 1 a
// module that fails its check, 2 a bad command line, an unreadable input or
// an input that cannot be made into a module (no output file is left then).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace jxqpack {

struct ImportsOptions {
  std::string output;                 // the assembly file to write
  std::string undefinedList;          // the linked plug-in's undefined symbols
  std::vector<std::string> provided;  // lists of names another library of the link defines
};

int ImportsCommand(const ImportsOptions& options, std::FILE* out, std::FILE* err);
int PackCommand(const std::string& linked, const std::string& module, std::FILE* out, std::FILE* err);
int CheckCommand(const std::string& module, std::FILE* out, std::FILE* err);

}  // namespace jxqpack
