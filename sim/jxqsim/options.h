// jxqsim's command line.
//
//   jxqsim [--module FILE]                 the window, or the demo headless without a display
//   jxqsim --headless [--module FILE]      the demo, headless
//   jxqsim run SCENARIO [--stick DIR] [--build 1|2] [--seed N] [--firmware NAME] [--out DIR] [--module FILE]
//
// --module installs FILE on the stick as the firmware loader's module
// (ms0:/dh/kd/jxqfrobnicator.prx), so the boot loads that very file.
#pragma once

#include <cstdint>
#include <string>

namespace jxqsim {

struct Options {
  bool demo = false;
  bool window = false;   // try the window first; the demo runs when there is none
  std::string scenario;  // file to run
  std::string stick;     // memory-stick folder; empty: a fresh temporary one
  int build = 1;
  uint32_t seed = 0;     // the game's heap seed; 0: the fixed layout
  std::string firmware;  // the firmware loader's configuration folder on the stick
  std::string out;       // where snapshots go; empty: the current folder
  std::string module;    // module file to install and boot; empty: the stick as it is
};

// False with `error` set on a malformed command line.
bool ParseOptions(int argc, char** argv, Options* options, std::string* error);

extern const char kUsage[];

}  // namespace jxqsim
