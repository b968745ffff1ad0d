// The console kernel libraries the plug-in imports, with the calls it may
// use, and the system library entries every module exports. Each call's NID
// is computed from its name (nid.h), never written down.
#pragma once

#include <cstdint>
#include <string_view>

namespace jxqpack {

struct ConsoleLibrary {
  const char* name;
  uint16_t attributes;  // of the import entry: how a kernel module reaches it
  const char* const* calls;
  int callCount;
};

// The libraries in the order their import entries are written.
int ConsoleLibraryCount();
const ConsoleLibrary& ConsoleLibraryAt(int index);

// The library of that name, or nullptr.
const ConsoleLibrary* FindConsoleLibrary(std::string_view name);

// The index of `call` in `library`'s calls, or -1.
int FindCall(const ConsoleLibrary& library, std::string_view call);

// The call of `library` whose NID is `nid`, or nullptr.
const char* CallWithNid(const ConsoleLibrary& library, uint32_t nid);

// The system library's exports: functions module_start and module_stop,
// then the variable module_info.
constexpr int kSystemExportCount = 3;
extern const char* const kSystemExports[kSystemExportCount];
constexpr uint16_t kSystemExportAttributes = 0x8000;
constexpr int kSystemExportFunctions = 2;
constexpr int kSystemExportVariables = 1;

// Symbols the module refers to that its link script defines, so they are
// undefined in the relocatable object without being imports.
bool IsLinkScriptSymbol(std::string_view name);

}  // namespace jxqpack
