// Booting the simulated console as a run of jxqsim needs it. Every run, the
// demo and the tests go through this one sequence.
#pragma once

#include <string>

namespace jxqsim {

struct BootPlan {
  std::string memoryStick;  // host folder that is ms0:/
  int build = 1;            // the stand-in game's build, 1 or 2
  std::string firmware;     // the firmware loader's configuration folder on the stick, for its module list
};

// A fresh console with the stand-in game loaded; false with `error` set.
bool BootSimulator(const BootPlan& plan, std::string* error);

}  // namespace jxqsim
