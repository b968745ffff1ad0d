#include "harness/harness.h"

#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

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

constexpr char kModuleConsolePath[] = "ms0:/dh/kd/jxqfrobnicator.prx";
constexpr char kModuleStickPath[] = "dh/kd/jxqfrobnicator.prx";
constexpr char kLoaderEntry[] = "ms0:/dh/kd/devhook.prx";
constexpr char kDefaultFirmware[] = "150";

// The module file a Stick boot installs: the plan's, else the environment's.
std::string ModuleFileFor(const BootPlan& plan) {
  if (!plan.moduleFile.empty()) return plan.moduleFile;
  const char* fromEnvironment = std::getenv("JXQ_MODULE_FILE");
  return fromEnvironment != nullptr ? fromEnvironment : "";
}

bool IsLoaderEntry(const std::string& line) {
  return line == kLoaderEntry || line == "/kd/devhook.prx #DEVHOOK";
}

// The boot configuration with the module listed right after the loader's
// entry, as the installer lists it (with the entry's line end); one that
// lists it already stays as it is.
std::string WithModuleListed(const std::string& configuration) {
  std::istringstream in(configuration);
  std::string out, line;
  bool afterLoader = false, inserted = false;
  while (std::getline(in, line)) {
    std::string bare = line;
    if (!bare.empty() && bare.back() == '\r') bare.pop_back();
    if (afterLoader && strcasecmp(bare.c_str(), kModuleConsolePath) == 0) return configuration;
    out += line + "\n";
    if (!afterLoader && IsLoaderEntry(bare)) {
      afterLoader = inserted = true;
      out += std::string(kModuleConsolePath) + (bare.size() < line.size() ? "\r\n" : "\n");
    }
  }
  if (!inserted) out = std::string(kLoaderEntry) + "\n" + kModuleConsolePath + "\n" + out;
  return out;
}

// Puts moduleFile on the stick as the installer would and lists it in the
// firmware folder's boot configuration. False with `why` set.
bool InstallModule(const std::string& stick, const std::string& moduleFile, const std::string& firmware,
                   std::string* why) {
  std::error_code ec;
  const fs::path target = fs::path(stick) / kModuleStickPath;
  fs::create_directories(target.parent_path(), ec);
  if (ec || !fs::copy_file(moduleFile, target, fs::copy_options::overwrite_existing, ec) || ec) {
    *why = "cannot put the module file " + moduleFile + " on the memory stick";
    return false;
  }
  char consolePath[256];
  if (!sim::BootConfigPath(firmware.c_str(), consolePath, sizeof consolePath)) {
    *why = "the firmware loader has no firmware folder " + firmware;
    return false;
  }
  const fs::path configuration = fs::path(stick) / (consolePath + 5);  // past "ms0:/"
  std::string text;
  if (std::ifstream existing{configuration, std::ios::binary}) {
    std::ostringstream all;
    all << existing.rdbuf();
    text = all.str();
  }
  text = WithModuleListed(text);
  fs::create_directories(configuration.parent_path(), ec);
  std::ofstream out(configuration, std::ios::binary | std::ios::trunc);
  out << text;
  if (ec || !out.flush()) {
    *why = "cannot write the boot configuration " + configuration.string();
    return false;
  }
  return true;
}

// A line for each boot of a module file, in the file that the environment
// variable JXQ_MODULE_BOOT_LOG names: the module and the command lines of
// the program that booted it and of the programs that started it, up to a
// test binary's, which names the test it runs. So the suite's run against
// the console module shows which tests really took it.
std::string CommandLineOf(int process) {
  std::ifstream in("/proc/" + std::to_string(process) + "/cmdline", std::ios::binary);
  std::string commandLine((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (char& c : commandLine) c = c == 0 ? ' ' : c;
  return commandLine;
}

int ParentOf(int process) {
  std::ifstream in("/proc/" + std::to_string(process) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int parent = 0;
  const size_t afterName = stat.rfind(')');  // the name in parentheses may hold spaces
  if (afterName == std::string::npos || std::sscanf(stat.c_str() + afterName + 1, " %*c %d", &parent) != 1) return 0;
  return parent;
}

void LogModuleBoot(const std::string& moduleFile) {
  const char* log = std::getenv("JXQ_MODULE_BOOT_LOG");
  if (log == nullptr || *log == 0) return;
  constexpr int kAncestors = 4;
  std::string line = moduleFile + " booted by " + CommandLineOf(getpid());
  for (int process = ParentOf(getpid()), up = 0; process > 1 && up < kAncestors; process = ParentOf(process), up++) {
    line += " | started by " + CommandLineOf(process);
  }
  std::ofstream(log, std::ios::app) << line << "\n";
}

// Whether the firmware loader started the module from its file on the stick.
bool StartedFromStick() {
  for (int i = 0; i < sim::StartedModuleCount(); ++i) {
    if (strcasecmp(sim::StartedModulePath(i), kModuleConsolePath) == 0 && sim::StartedModuleLoaded(i)) return true;
  }
  return false;
}

// Callers build the message before the call, so it can still name booted.stick, which Shutdown
// clears.
bool Fail(const std::string& why, std::string* error) {
  if (error != nullptr) *error = why;
  Shutdown();
  return false;
}

}  // namespace

std::string MakeTemporaryStick() {
  std::string pattern = (fs::temp_directory_path() / "jxq-stick-XXXXXX").string();
  // mkdtemp writes the chosen name over the six X characters, so it needs the string's own
  // writable buffer.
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
  if (plan.build != 0 && !StartGame(plan.build, plan.seed)) return Fail("the stand-in game has builds 1 and 2 only", error);
  if (plan.plugin == PluginStart::Stick) {
    const std::string moduleFile = ModuleFileFor(plan);
    std::string chosen = plan.firmware.empty() && !moduleFile.empty() ? kDefaultFirmware : plan.firmware;
    const char* firmware = chosen.empty() ? nullptr : chosen.c_str();
    char configuration[256];
    if (firmware != nullptr && !sim::BootConfigPath(firmware, configuration, sizeof configuration)) {
      return Fail("the firmware loader has no firmware folder " + plan.firmware +
                      " (150, 150F, 200, 250, 260, 271, 280, 281, 301 or 302)",
                  error);
    }
    if (!moduleFile.empty()) {
      if (!InstallModule(booted.stick, moduleFile, chosen, &why)) return Fail(why, error);
      sim::BootStickModules(firmware);
      if (!StartedFromStick()) return Fail("the firmware loader did not start " + moduleFile, error);
      LogModuleBoot(moduleFile);
    } else if (sim::BootStickModules(firmware) == 0) {
      sim::StartModule(kLinkedPlugin, kModuleConsolePath);
    }
    booted.plugin = PluginStart::Stick;
    return true;
  }
  StartPlugin(plan.plugin);
  return true;
}

bool StartGame(int build, uint32_t seed) {
  if (!hostgame::StartGame(build, seed)) return false;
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
    case PluginStart::Stick: sim::StartModule(kLinkedPlugin, kModuleConsolePath); return;
  }
}

// The console goes first, so that its threads have ended before their stick folder disappears. The
// error code keeps a failed removal from throwing, and the cleared record makes a second call
// leave the folder alone.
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
  // A frame runs before each check, so a maxFrames of 0 returns false even if the plug-in is
  // attached already. A console fault ends the wait early.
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
