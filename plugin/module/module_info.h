// The module information record, laid out as the console's loader reads it.
#pragma once

#include <cstdint>

struct ModuleInfo {
  static constexpr uint16_t kKernelMode = 0x1000;
  uint16_t attributes;   // 0x1000: kernel mode
  uint8_t version[2];    // minor, major: version 1.0
  char name[27];         // zero-terminated module name
  uint8_t terminal;      // always 0
};
static_assert(sizeof(ModuleInfo) == 32, "module information record is 32 bytes");

extern "C" const ModuleInfo module_info;
