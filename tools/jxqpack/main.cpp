// jxqpack: makes the console's module file from the linked plug-in and
// checks it as the console's loader reads it.
#include <cstdio>
#include <cstring>

#include "commands.h"

namespace {

constexpr char kUsage[] =
    "usage: jxqpack imports --out FILE [--provided LIST]... UNDEFINED_LIST\n"
    "       jxqpack pack LINKED_ELF MODULE\n"
    "       jxqpack check MODULE\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

int Imports(int argc, char** argv) {
  jxqpack::ImportsOptions options;
  for (int i = 2; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
      options.output = argv[++i];
    } else if (std::strcmp(argv[i], "--provided") == 0 && hasValue) {
      options.provided.push_back(argv[++i]);
    } else if (argv[i][0] != '-' && options.undefinedList.empty()) {
      options.undefinedList = argv[i];
    } else {
      return Usage();
    }
  }
  if (options.output.empty() || options.undefinedList.empty()) return Usage();
  return jxqpack::ImportsCommand(options, stdout, stderr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "imports") == 0) return Imports(argc, argv);
  if (argc == 4 && std::strcmp(argv[1], "pack") == 0) return jxqpack::PackCommand(argv[2], argv[3], stdout, stderr);
  if (argc == 3 && std::strcmp(argv[1], "check") == 0) return jxqpack::CheckCommand(argv[2], stdout, stderr);
  return Usage();
}
