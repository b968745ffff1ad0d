// jxqsim's command line.
//
//   jxqsim                                 the window, or the demo headless without a display
//   jxqsim --headless                      the demo, headless
//   jxqsim run SCENARIO [--stick DIR] [--build 1|2] [--firmware NAME] [--out DIR]
#pragma once

#include <string>

namespace jxqsim {

struct Options {
  bool demo = false;
  bool window = false;   // try the window first; the demo runs when there is none
  std::string scenario;  // file to run
  std::string stick;     // memory-stick folder; empty: a fresh temporary one
  int build = 1;
  std::string firmware;  // the firmware loader's configuration folder on the stick
  std::string out;       // where snapshots go; empty: the current folder
};

// False with `error` set on a malformed command line.
bool ParseOptions(int argc, char** argv, Options* options, std::string* error);

extern const char kUsage[];

}  // namespace jxqsim
