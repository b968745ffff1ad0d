/*
 * Holds the constant tables of calls the module may import and searches them by library name, call
 * name or NID. Searches are linear and compare whole names, case included. Indexes are positions
 * in these tables, so reordering a list changes what FindCall returns and the order in which
 * callers that walk by index see the entries. The pointers handed out refer to static data and
 * never need freeing.
 */
#include "console_libraries.h"

#include <iterator>

#include "nid.h"

namespace jxqpack {
namespace {

constexpr uint16_t kKernelDriver = 0x0009;
constexpr uint16_t kKernelSystemMemory = 0x0001;

constexpr const char* kDisplayCalls[] = {"sceDisplayGetFrameBuf", "sceDisplayWaitVblankStart"};
constexpr const char* kCtrlCalls[] = {"sceCtrlSetSamplingCycle", "sceCtrlSetSamplingMode", "sceCtrlPeekBufferPositive"};
constexpr const char* kIoCalls[] = {"sceIoOpen",   "sceIoRead",  "sceIoWrite",  "sceIoClose",
                                    "sceIoDopen",  "sceIoDread", "sceIoDclose", "sceIoMkdir",
                                    "sceIoRemove", "sceIoLseek", "sceIoRename"};
constexpr const char* kThreadCalls[] = {
    "sceKernelCreateThread",       "sceKernelStartThread",       "sceKernelDelayThread",   "sceKernelExitDeleteThread",
    "sceKernelGetThreadmanIdList", "sceKernelReferThreadStatus", "sceKernelSuspendThread", "sceKernelResumeThread"};
constexpr const char* kMemoryCalls[] = {"sceKernelAllocPartitionMemory", "sceKernelGetBlockHeadAddr",
                                        "sceKernelFreePartitionMemory"};
constexpr const char* kSysclibCalls[] = {"memset",  "memcpy", "memmove", "memcmp", "strlen",  "strcpy",
                                         "strncpy", "strcat", "strncat", "strcmp", "strncmp", "strchr",
                                         "strrchr", "strstr", "strtoul", "sprintf"};

// N is deduced from the array, so callCount follows when a call is added or removed. The result
// only points to the array, which must therefore outlive it.
template <size_t N>
constexpr ConsoleLibrary Library(const char* name, uint16_t attributes, const char* const (&calls)[N]) {
  return {name, attributes, calls, static_cast<int>(N)};
}

// A call name may stand in one library only: UsedCalls picks it for each library that lists it,
// and WriteLibrary would then define its global stub label twice.
constexpr ConsoleLibrary kLibraries[] = {
    Library("sceDisplay_driver", kKernelDriver, kDisplayCalls),
    Library("sceCtrl_driver", kKernelDriver, kCtrlCalls),
    Library("IoFileMgrForKernel", kKernelDriver, kIoCalls),
    Library("ThreadManForKernel", kKernelDriver, kThreadCalls),
    Library("SysMemForKernel", kKernelSystemMemory, kMemoryCalls),
    Library("SysclibForKernel", kKernelDriver, kSysclibCalls),
};

constexpr const char* kLinkScriptSymbols[] = {"_gp", "__lib_ent_top", "__lib_ent_bottom", "__lib_stub_top",
                                              "__lib_stub_bottom"};

}  // namespace

// WriteSystemExports writes the NIDs and addresses in this order, so the two functions must stay
// ahead of the variable to agree with the counts in the export entry.
const char* const kSystemExports[kSystemExportCount] = {"module_start", "module_stop", "module_info"};

int ConsoleLibraryCount() { return static_cast<int>(std::size(kLibraries)); }

// The index is not checked: it must be from 0 to ConsoleLibraryCount() - 1.
const ConsoleLibrary& ConsoleLibraryAt(int index) { return kLibraries[index]; }

const ConsoleLibrary* FindConsoleLibrary(std::string_view name) {
  for (const ConsoleLibrary& library : kLibraries) {
    if (name == library.name) return &library;
  }
  return nullptr;
}

int FindCall(const ConsoleLibrary& library, std::string_view call) {
  for (int i = 0; i < library.callCount; ++i) {
    if (call == library.calls[i]) return i;
  }
  return -1;
}

const char* CallWithNid(const ConsoleLibrary& library, uint32_t nid) {
  for (int i = 0; i < library.callCount; ++i) {
    // The tables hold names only, so the NID of each is computed again on every search until one
    // matches.
    if (NidOf(library.calls[i]) == nid) return library.calls[i];
  }
  return nullptr;
}

bool IsLinkScriptSymbol(std::string_view name) {
  for (const char* symbol : kLinkScriptSymbols) {
    if (name == symbol) return true;
  }
  return false;
}

}  // namespace jxqpack
