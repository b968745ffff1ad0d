/*
 * Reads the command line into Options in two forms: a bare or --headless start, which selects the
 * demo, and run with a scenario file followed by flag and value pairs.
 */
#include "options.h"

#include <cstring>

namespace jxqsim {

const char kUsage[] =
    "usage: jxqsim                 open the window (keys in its title), or without a display run the demo\n"
    "       jxqsim --headless      run the demo headless and say where its pictures are\n"
    "       jxqsim run SCENARIO [--stick DIR] [--build 1|2] [--firmware NAME] [--out DIR]\n";

bool ParseOptions(int argc, char** argv, Options* o, std::string* error) {
  if (argc == 1 || (argc == 2 && std::strcmp(argv[1], "--headless") == 0)) {
    o->demo = true;
    o->window = argc == 1;
    return true;
  }
  // argc is tested before argv[2] is read; a word with a leading dash there is taken as a flag,
  // not as a scenario.
  if (std::strcmp(argv[1], "run") != 0 || argc < 3 || argv[2][0] == '-') {
    *error = kUsage;
    return false;
  }
  o->scenario = argv[2];
  // Flags go in pairs, so a repeated flag overwrites the earlier value, and a value its branch
  // refuses, such as --build 3, ends in the last else.
  for (int i = 3; i < argc; i += 2) {
    std::string flag = argv[i];
    if (i + 1 >= argc) {
      *error = flag + " needs a value\n" + kUsage;
      return false;
    }
    std::string value = argv[i + 1];
    if (flag == "--stick") {
      o->stick = value;
    } else if (flag == "--build" && (value == "1" || value == "2")) {
      o->build = value[0] - '0';
    } else if (flag == "--firmware" && !value.empty() && value.find('/') == std::string::npos && value != "..") {
      o->firmware = value;
    } else if (flag == "--out") {
      o->out = value;
    } else {
      *error = "bad option " + flag + " " + value + "\n" + kUsage;
      return false;
    }
  }
  return true;
}

}  // namespace jxqsim
