// jxqcheat: checks and runs user cheat files on a computer, with the
// plug-in's own cheat file loader and script interpreter over the stand-in
// game on the simulated console.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "commands.h"

namespace {

constexpr char kUsage[] =
    "usage: jxqcheat check FILE\n"
    "       jxqcheat run FILE [--build 1|2] [--in-vehicle] [--frames N] [--enable NAME]... [--print NAME]...\n";

// Accepts a whole decimal number from low to high and leaves value alone otherwise. An empty text
// stops strtol at its start, and "12x" leaves end at the 'x', so both are refused.
bool Number(const char* text, int low, int high, int* value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != 0 || parsed < low || parsed > high) return false;
  *value = static_cast<int>(parsed);
  return true;
}

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// Needs argc of at least 3, which main checks before the call, because argv[2] is read at once.
int Run(int argc, char** argv) {
  jxqcheat::RunOptions options;
  options.file = argv[2];
  for (int i = 3; i < argc; ++i) {
    const char* option = argv[i];
    // An option that needs a value but comes last, as in "run FILE --frames", matches no branch
    // below and ends in the usage text.
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(option, "--in-vehicle") == 0) {
      options.inVehicle = true;
    } else if (std::strcmp(option, "--build") == 0 && hasValue) {
      if (!Number(argv[++i], 1, 2, &options.build)) return Usage();
    } else if (std::strcmp(option, "--frames") == 0 && hasValue) {
      if (!Number(argv[++i], 1, 1000000, &options.frames)) return Usage();
    } else if (std::strcmp(option, "--enable") == 0 && hasValue) {
      // The next argument is taken whatever it looks like: "--enable --print" asks for a cheat
      // named "--print".
      options.enable.push_back(argv[++i]);
    } else if (std::strcmp(option, "--print") == 0 && hasValue) {
      options.print.push_back(argv[++i]);
    } else {
      return Usage();
    }
  }
  return jxqcheat::RunCommand(options, stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "check") == 0) return jxqcheat::CheckCommand(argv[2], stdout);
  if (argc >= 3 && std::strcmp(argv[1], "run") == 0) return Run(argc, argv);
  return Usage();
}
