#include "harness/harness.h"

#include <cstdlib>
#include <filesystem>

#include "console/console.h"
#include "console/module_loader.h"
#include "core/loop_state.h"
#include "module/module_info.h"
#include "module/module_entry.h"
#include "module/worker_thread.h"
#include "game/game_refs.h"
#include "game/game_version.h"
#include "hostgame/game.h"

namespace harness {
namespace {

namespace fs = std::filesystem;

// The plug-in as the loader would find it in its module file, for a stick
// without an installation.
const sim::ModuleExports kLinkedPlugin = {module_start, module_stop, &module_info};

struct Booted {
  std::string stick;      // the memory stick's folder
  bool temporary;         // made by Boot, removed by Shutdown
  int build;              // the game's build; 0 without a game
  PluginStart plugin;     // how the plug-in was started
};
Booted booted = {"", false, 0, PluginStart::None};

bool Fail(const std::string& why, std::string* error) {
  if (error != nullptr) *error = why;
  Shutdown();
  return false;
}

}  // namespace

std::string MakeTemporaryStick() {
  std::string pattern = (fs::temp_directory_path() / "jxq-stick-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return std::string();
  return pattern;
}

// The order of a power-on: the console, then the game it runs. The
// firmware loader's modules start after the game has been loaded, as on
// the console.
bool Boot(const BootPlan& plan, std::string* error) {
  const bool sameTemporaryStick = booted.temporary && !plan.memoryStick.empty() && plan.memoryStick == booted.stick;
  if (sameTemporaryStick) {
    sim::Shutdown();
  } else {
    Shutdown();
  }
  booted = {plan.memoryStick, sameTemporaryStick || plan.memoryStick.empty(), 0, PluginStart::None};
  if (booted.stick.empty()) {
    booted.stick = MakeTemporaryStick();
    if (booted.stick.empty()) return Fail("cannot make a memory stick folder", error);
  }
  sim::BootOptions options;
  options.memoryStick = booted.stick.c_str();
  if (!sim::Boot(options)) return Fail("cannot use " + booted.stick + " as the memory stick", error);
  std::string why;
  if (plan.prepareStick != nullptr && !plan.prepareStick(booted.stick, &why)) return Fail(why, error);
  if (plan.build != 0 && !StartGame(plan.build)) return Fail("the stand-in game has builds 1 and 2 only", error);
  if (plan.plugin == PluginStart::Stick) {
    const char* firmware = plan.firmware.empty() ? nullptr : plan.firmware.c_str();
    char configuration[256];
    if (firmware != nullptr && !sim::BootConfigPath(firmware, configuration, sizeof configuration)) {
      return Fail("the firmware loader has no firmware folder " + plan.firmware +
                      " (150, 150F, 200, 250, 260, 271, 280, 281, 301 or 302)",
                  error);
    }
    if (sim::BootStickModules(firmware) == 0) sim::StartModule(kLinkedPlugin, "ms0:/dh/kd/jxqfrobnicator.prx");
    booted.plugin = PluginStart::Stick;
    return true;
  }
  StartPlugin(plan.plugin);
  return true;
}

bool StartGame(int build) {
  if (!hostgame::StartGame(build)) return false;
  booted.build = build;
  return true;
}

void StartPlugin(PluginStart how) {
  booted.plugin = how;
  switch (how) {
    case PluginStart::None: return;
    case PluginStart::Globals: InitGlobals(); return;
    case PluginStart::Steps:
      InitGlobals();
      StartUp();
      return;
    case PluginStart::Thread: module_start(0, nullptr); return;
    case PluginStart::Stick: sim::StartModule(kLinkedPlugin, "ms0:/dh/kd/jxqfrobnicator.prx"); return;
  }
}

void Shutdown() {
  sim::Shutdown();
  if (booted.temporary && !booted.stick.empty()) {
    std::error_code ec;
    fs::remove_all(booted.stick, ec);
  }
  booted = {"", false, 0, PluginStart::None};
}

const std::string& Stick() { return booted.stick; }

bool RunUntilAttached(int maxFrames) {
  for (int frame = 0; frame < maxFrames && !sim::Faulted(); ++frame) {
    sim::RunFrames(1);
    if (booted.plugin == PluginStart::Steps) {
      if (AttachToGame()) return true;
    } else if (GameVersion == booted.build && GameRefs.PlayerObject != 0 && !Loop.firstFrame) {
      return true;
    }
  }
  return false;
}

}  // namespace harness
