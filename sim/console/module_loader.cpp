// Booting modules from the memory stick: console module files on the
// emulated processor, host shared objects through the host's loader.
#include "console/module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/console_internal.h"
#include "console/console_module.h"
#include "console/emulated_cpu.h"

namespace sim {
namespace {

// Boots every module listed after the loader's entry in a firmware folder's configuration file and
// keeps a record of each one until unload. BootStickModules finds the configuration, extracts the
// paths and picks a route by each file's contents: a console module goes into kernel memory and
// runs on the emulated processor, anything else is opened by the host's loader. StartModule enters
// the host route with code already linked in. All routes take their record from one shared table,
// which the StartedModule queries read by index and UnloadModules empties.
constexpr int kMaxModules = 16;
constexpr int kPathSize = 256;
constexpr int kModuleNameOffset = 4;  // in the information record, after attributes and version
constexpr int kModuleNameSize = 27;
constexpr int kKernelPartition = 1;
constexpr int kHighPlacement = 1;
constexpr uint32_t kStartStackSize = 0x4000;  // module_start's own stack on the emulated processor

struct StartedModule {
  char path[kPathSize];  // the start argument; lives as long as the module
  char name[kModuleNameSize + 1];
  ModuleKind kind;
  void* handle;  // a host file's handle
  ConsoleModule console;  // a console file's image in kernel memory
};

// Records below count are in use. The array is fixed, so the addresses handed out from it (a path
// as start argument, a console image to AddLoadedModule) stay put as more modules are added; a
// growing vector would move them.
struct Loader {
  StartedModule modules[kMaxModules];
  int count = 0;
};
Loader gLoader;

struct FirmwareFolder {
  const char* name;
  const char* configuration;  // below the folder
};
// In the order the installer edits them.
constexpr FirmwareFolder kFirmwareFolders[] = {
    {"150", "flash0/kd/pspbtcnf_game.txt"}, {"150F", "flash0/kd/pspbtcnf_game.txt"},
    {"200", "flash0/kd/pspbtcnf_game.txt"}, {"250", "flash0/kd/pspbtcnf_game.txt"},
    {"260", "flash0/kd/pspbtcnf_game.txt"}, {"271", "flash0/kd/pspbtcnf_game.txt"},
    {"280", "flash0/kd/pspbtcnf_game.txt"}, {"281", "flash0/kd/pspbtcnf_game.txt"},
    {"301", "f0/kd/pspbtcnf_game_dh.txt"},  {"302", "f0/kd/pspbtcnf_game_dh.txt"},
};

// The whole line must match, including case and the single space before the tag; a line with
// anything extra leaves the list unopened.
bool IsLoaderEntry(const std::string& line) {
  return line == "ms0:/dh/kd/devhook.prx" || line == "/kd/devhook.prx #DEVHOOK";
}

// Returns false when the path does not resolve, its host form does not fit in 1024 bytes, or the
// file cannot be opened. An empty file succeeds with no bytes.
bool ReadStickFile(const char* consolePath, std::vector<char>* bytes) {
  char host[1024];
  if (!HostPath(consolePath, host, sizeof host)) return false;
  std::ifstream file(host, std::ios::binary);
  if (!file) return false;
  bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

// The stick paths listed after the loader's entry, in order.
std::vector<std::string> ListedModules(const std::vector<char>& text) {
  std::vector<std::string> modules;
  bool afterLoader = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    while (end < text.size() && text[end] != '\n') end++;
    std::string line(text.begin() + start, text.begin() + end);
    // Steps past the newline. A last line without one sets start beyond the size, which ends the
    // loop after that line has been handled.
    start = end + 1;
    // Files with CRLF line ends would otherwise never match the loader's entry, which is compared
    // exactly.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!afterLoader) {
      afterLoader = IsLoaderEntry(line);
      continue;
    }
    // Drops whatever follows the first blank: "ms0:/a/b.prx #TAG" gives "ms0:/a/b.prx". With no
    // blank, find_first_of returns npos and the whole line is kept.
    const std::string path = line.substr(0, line.find_first_of(" \t"));
    if (strncasecmp(path.c_str(), "ms0:/", 5) == 0) modules.push_back(path);
  }
  return modules;
}

void Report(const char* path, const char* what) { std::fprintf(stderr, "module loader: %s: %s\n", path, what); }

// dlopen shares one instance per file, so each load takes a fresh copy:
// the module's globals start from their load-time values on every boot.
void* LoadFreshCopy(const char* consolePath, const std::vector<char>& image) {
  const char* folder = std::getenv("TMPDIR");
  std::string copy = std::string(folder != nullptr && *folder != 0 ? folder : "/tmp") + "/jxq-module-XXXXXX";
  // mkstemp writes the unique name over the six X's in place, so copy holds the real file name
  // from here on.
  const int fd = mkstemp(copy.data());
  if (fd < 0) {
    Report(consolePath, "cannot make a copy of the module");
    return nullptr;
  }
  const bool written = write(fd, image.data(), image.size()) == static_cast<ssize_t>(image.size());
  close(fd);
  // RTLD_NOW makes an unresolved symbol fail here, where it can be reported, instead of at the
  // first call. RTLD_LOCAL keeps one module's symbols, such as module_start, from being used to
  // resolve another's.
  void* handle = written ? dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
  if (handle == nullptr) Report(consolePath, written ? dlerror() : "cannot make a copy of the module");
  // The name can go at once, since a loaded library's mappings keep the file's contents alive.
  // This also removes the copy when the write or the load failed.
  unlink(copy.c_str());
  return handle;
}

// The next free record, or null (reported) when none is left or the path is too long.
StartedModule* NewRecord(const char* path) {
  if (gLoader.count == kMaxModules) {
    Report(path, "too many modules, limit reached");
    return nullptr;
  }
  // The longest path accepted has 255 characters, which with its terminator fills the 256-byte
  // field; a longer one would be cut short by the snprintf below.
  if (std::strlen(path) >= kPathSize) {
    Report(path, "module path too long, limit reached");
    return nullptr;
  }
  // The slot is filled but not counted. The caller raises count once the start can go ahead, so
  // after a failed load the next call reuses the same slot.
  StartedModule& started = gLoader.modules[gLoader.count];
  std::snprintf(started.path, sizeof started.path, "%s", path);
  started.handle = nullptr;
  started.console = ConsoleModule{};
  return &started;
}

// Fails only when no record is available, before module.start is called, so the caller may then
// close the handle. The result of module.start is ignored.
bool Start(const ModuleExports& module, const char* path, void* handle) {
  StartedModule* started = NewRecord(path);
  if (started == nullptr) return false;
  gLoader.count++;
  // Copies all 27 bytes whether or not the name fills them; the extra byte in the record holds the
  // terminator for a name that does.
  std::memcpy(started->name, static_cast<const char*>(module.info) + kModuleNameOffset, kModuleNameSize);
  started->name[kModuleNameSize] = 0;
  started->kind = handle != nullptr ? ModuleKind::HostFile : ModuleKind::Linked;
  started->handle = handle;
  module.start(static_cast<uint32_t>(std::strlen(started->path) + 1), started->path);
  return true;
}

// Loads the file into kernel memory and runs its module_start on the
// emulated processor, with the path copied onto a stack of its own.
bool StartConsoleModule(const char* path, const std::vector<char>& file) {
  StartedModule* started = NewRecord(path);
  if (started == nullptr) return false;
  std::string reason;
  if (!LoadConsoleModule(file, &started->console, &reason)) {
    Report(path, reason.c_str());
    return false;
  }
  // Allocated before the module is counted, so running out of memory here only has to unload the
  // image.
  const int stack = AllocateConsoleBlock(kKernelPartition, "module_start", kHighPlacement, kStartStackSize, 16);
  if (stack < 0) {
    Report(path, "no kernel memory for module_start's stack");
    UnloadConsoleModule(&started->console);
    return false;
  }
  gLoader.count++;
  started->kind = ModuleKind::ConsoleFile;
  std::memcpy(started->name, started->console.name, kModuleNameSize);
  started->name[kModuleNameSize] = 0;
  AddLoadedModule(&started->console);
  const uint32_t length = static_cast<uint32_t>(std::strlen(started->path) + 1);
  // The path sits at the top of the stack, rounded down to 16 bytes, which can only add room. For
  // a length of 22 and a block on a 16-byte boundary, offset 0x4000 - 22 = 0x3FEA becomes 0x3FE0,
  // and the stack pointer starts 16 bytes lower at 0x3FD0.
  const uint32_t argument = ((BlockConsoleAddress(stack) | kKernelSegment) + kStartStackSize - length) & ~15u;
  std::memcpy(MemoryAt(argument, length), started->path, length);
  uint32_t result = 0;
  // A nonzero result is only reported: the module stays loaded and counts as started.
  if (RunEmulated(started->console, nullptr, started->console.start, length, argument, argument - 16, &result) &&
      result != 0) {
    char text[64];
    std::snprintf(text, sizeof text, "module_start returned 0x%08X", static_cast<unsigned>(result));
    Report(path, text);
  }
  // The copied path goes with the stack, so the argument pointer is good only while module_start
  // runs, unlike a host module's, which points into the record.
  FreeBlock(stack);
  return true;
}

}  // namespace

// False for a firmware not in the table or a path that does not fit. "150" gives
// "ms0:/dh/150/flash0/kd/pspbtcnf_game.txt", 39 characters, so size must be at least 40.
bool BootConfigPath(const char* firmware, char* consolePath, int size) {
  for (const FirmwareFolder& folder : kFirmwareFolders) {
    if (std::strcmp(folder.name, firmware) != 0) continue;
    return std::snprintf(consolePath, size, "ms0:/dh/%s/%s", folder.name, folder.configuration) < size;
  }
  return false;
}

// With a null firmware the first readable configuration in table order wins; a named one is tried
// alone. Returns how many modules started, so 0 also covers a missing configuration. A module that
// fails is reported and skipped, and the rest still load.
int BootStickModules(const char* firmware) {
  CheckTurn("BootStickModules");
  std::vector<char> configuration;
  bool found = false;
  for (const FirmwareFolder& folder : kFirmwareFolders) {
    if (firmware != nullptr && std::strcmp(folder.name, firmware) != 0) continue;
    char path[kPathSize];
    BootConfigPath(folder.name, path, sizeof path);
    if ((found = ReadStickFile(path, &configuration))) break;
  }
  if (!found) return 0;
  int started = 0;
  for (const std::string& path : ListedModules(configuration)) {
    std::vector<char> file;
    if (!ReadStickFile(path.c_str(), &file)) {
      Report(path.c_str(), "cannot read the module file");
      continue;
    }
    if (IsConsoleModuleFile(file)) {
      if (StartConsoleModule(path.c_str(), file)) started++;
      continue;
    }
    void* handle = LoadFreshCopy(path.c_str(), file);
    if (handle == nullptr) continue;
    ModuleExports module{};
    module.start = reinterpret_cast<int (*)(uint32_t, void*)>(dlsym(handle, "module_start"));
    module.stop = reinterpret_cast<int (*)(uint32_t, void*)>(dlsym(handle, "module_stop"));
    module.info = dlsym(handle, "module_info");
    if (module.start == nullptr || module.stop == nullptr || module.info == nullptr) {
      Report(path.c_str(), "not a module: module_start, module_stop or module_info missing");
      dlclose(handle);
      continue;
    }
    if (Start(module, path.c_str(), handle)) started++;
    else dlclose(handle);
  }
  return started;
}

bool StartModule(const ModuleExports& module, const char* path) {
  CheckTurn("StartModule");
  return Start(module, path, nullptr);
}

int StartedModuleCount() { return gLoader.count; }
// These accessors do not check index: it must be from 0 to StartedModuleCount() - 1.
const char* StartedModuleName(int index) { return gLoader.modules[index].name; }
const char* StartedModulePath(int index) { return gLoader.modules[index].path; }
bool StartedModuleLoaded(int index) { return gLoader.modules[index].kind != ModuleKind::Linked; }
ModuleKind StartedModuleKind(int index) { return gLoader.modules[index].kind; }
uint32_t StartedModuleBase(int index) { return gLoader.modules[index].console.base; }

// After every plug-in thread has ended, nothing runs the modules' code.
void UnloadModules() {
  // Comes first, while the console images registered through AddLoadedModule are still in place.
  ForgetLoadedModules();
  for (int i = 0; i < gLoader.count; i++) {
    StartedModule& m = gLoader.modules[i];
    if (m.handle != nullptr) dlclose(m.handle);
    UnloadConsoleModule(&m.console);
    m.console = ConsoleModule{};
  }
  gLoader.count = 0;
}

}  // namespace sim
