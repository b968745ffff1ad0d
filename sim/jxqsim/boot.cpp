#include "boot.h"

#include "console/console.h"
#include "console/module_loader.h"
#include "hostgame/game.h"

namespace jxqsim {

// The order of a power-on: the console, then the game it runs. The firmware
// loader's modules start after the game has been loaded, as on the console.
bool BootSimulator(const BootPlan& plan, std::string* error) {
  sim::BootOptions options;
  options.memoryStick = plan.memoryStick.c_str();
  if (!sim::Boot(options)) {
    *error = "cannot use " + plan.memoryStick + " as the memory stick";
    return false;
  }
  if (!hostgame::StartGame(plan.build)) {
    *error = "the stand-in game has builds 1 and 2 only";
    return false;
  }
  const char* firmware = plan.firmware.empty() ? nullptr : plan.firmware.c_str();
  char configuration[256];
  if (firmware != nullptr && !sim::BootConfigPath(firmware, configuration, sizeof configuration)) {
    *error = "the firmware loader has no firmware folder " + plan.firmware + " (150, 150F, 200, 250, 260, 271, 280, 281, 301 or 302)";
    return false;
  }
  if (sim::BootStickModules(firmware) == 0 && plan.linkedModule != nullptr) {
    sim::StartModule(*plan.linkedModule, "ms0:/dh/kd/jxqfrobnicator.prx");
  }
  return true;
}

}  // namespace jxqsim
