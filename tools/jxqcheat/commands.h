// jxqcheat's two commands. Both print to out and return the process's exit
// code: 0 when every run went without a script error, 1 when a cheat
// failed, 2 when the file or the options cannot be used.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace jxqcheat {

// Loads the file as the plug-in does, lists its cheats, and runs every body
// and every "#off" part once on foot and once in a vehicle, printing each
// script error with the cheat's name and its line and column.
int CheckCommand(const std::string& file, std::FILE* out);

struct RunOptions {
  std::string file;
  int build = 1;
  bool inVehicle = false;
  int frames = 1;
  std::vector<std::string> enable;  // empty: every cheat
  std::vector<std::string> print;
};

// Enables the cheats named and runs the frames, then prints "NAME = VALUE"
// for each variable asked for, from the first enabled cheat in file order
// that has it ("NAME = undeclared" when none has).
int RunCommand(const RunOptions& options, std::FILE* out);

}  // namespace jxqcheat
