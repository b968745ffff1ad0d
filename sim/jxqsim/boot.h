// Booting the simulated console as a run of jxqsim needs it. Every run, the
// demo and the tests go through this one sequence.
#pragma once

#include <string>

#include "console/module_loader.h"

namespace jxqsim {

struct BootPlan {
  std::string memoryStick;  // host folder that is ms0:/
  int build = 1;            // the stand-in game's build, 1 or 2
  std::string firmware;     // the firmware loader's configuration folder on the stick, for its module list
  // Started in place of the stick's modules when its boot configuration
  // lists none: the plug-in linked into the front end.
  const sim::ModuleExports* linkedModule = nullptr;
};

// A fresh console with the stand-in game loaded and its modules started;
// false with `error` set.
bool BootSimulator(const BootPlan& plan, std::string* error);

}  // namespace jxqsim
