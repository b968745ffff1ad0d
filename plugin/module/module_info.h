// The module information record, laid out as the console's loader reads it:
// attributes, version and name, and in the console build the global pointer
// and the bounds of the export and import tables (the link script's symbols,
// which the loader relocates like every other address). The simulator's
// loader reads only the first 32 bytes, which is all a host module carries.
#pragma once

#include <cstdint>

struct ModuleInfo {
  static constexpr uint16_t kKernelMode = 0x1000;
  uint16_t attributes;   // 0x1000: kernel mode
  uint8_t version[2];    // minor, major: version 1.0
  char name[27];         // zero-terminated module name
  uint8_t terminal;      // always 0
#if defined(JXQ_CONSOLE)
  const void* globalPointer;  // the module's _gp; nothing reads it (no gp-relative data)
  const void* exportsStart;   // the first export library entry (.lib.ent)
  const void* exportsEnd;     // just past the last one
  const void* importsStart;   // the first import library entry (.lib.stub)
  const void* importsEnd;     // just past the last one
#endif
};
#if defined(JXQ_CONSOLE)
static_assert(sizeof(ModuleInfo) == 52, "the console's module information record is 52 bytes");
#else
static_assert(sizeof(ModuleInfo) == 32, "module information record is 32 bytes");
#endif

extern "C" const ModuleInfo module_info;
