// The firmware loader's part at game boot: DevHook reads the boot
// configuration of the firmware it emulates from the memory stick and loads
// every module listed after its own entry. The simulator does the same with
// console module files (console_module.h), whose code runs on the emulated
// processor, and with host shared objects that export module_start,
// module_stop and module_info, whose kernel imports it resolves against
// itself. The ELF header tells the two apart.
#pragma once

#include <cstdint>

namespace sim {

// A module's three exports.
struct ModuleExports {
  int (*start)(uint32_t argumentLength, void* argument);
  int (*stop)(uint32_t argumentLength, void* argument);
  const void* info;  // the 32-byte module information record
};

// The firmware folders DevHook keeps under ms0:/dh, each with one boot
// configuration: "150" to "281" in flash0/kd/pspbtcnf_game.txt, "301" and
// "302" in f0/kd/pspbtcnf_game_dh.txt. False for a folder it does not know.
bool BootConfigPath(const char* firmware, char* consolePath, int size);

// Loads and starts, in file order, every ms0:/ module that the boot
// configuration lists after the loader's entry ("ms0:/dh/kd/devhook.prx" or
// "/kd/devhook.prx #DEVHOOK"); the firmware's own /kd/ modules are the
// simulated kernel's. firmware null takes the first folder whose
// configuration exists. Each module is loaded from a fresh copy of its file,
// so every boot starts it with its load-time state. A module that cannot be
// loaded is reported on stderr ("module loader: PATH: REASON") and skipped.
// A console module's module_start runs on the emulated processor on the
// simulator's side. Returns how many were started.
int BootStickModules(const char* firmware);

// Starts a module the program holds already (the plug-in linked into the
// front end) as the loader starts one: module_start with the module's path
// as its argument.
bool StartModule(const ModuleExports& module, const char* path);

// The modules started since boot, by the name in their information record.
int StartedModuleCount();
const char* StartedModuleName(int index);
// Its path (the start argument), and whether it was loaded from that file
// rather than held by the program.
const char* StartedModulePath(int index);
bool StartedModuleLoaded(int index);
// How it runs: linked into the program, a host shared object from the stick,
// or a console module file on the emulated processor.
enum class ModuleKind { Linked, HostFile, ConsoleFile };
ModuleKind StartedModuleKind(int index);
// A console file's image address in kernel memory (its VA 0, in the kernel
// segment); 0 for the other kinds.
uint32_t StartedModuleBase(int index);

}  // namespace sim
