// The game memory that scripts may reach. Everything a built-in function
// reads or writes at an address the script gave lies inside these ranges,
// checked for the whole length of the access, so no script can make the
// console fault.
#pragma once

#include <cstdint>

// The get, set, string and memory functions: user memory and the volatile
// area's upper half.
constexpr uint32_t kScriptMemoryStart = 0x08400000;
constexpr uint32_t kScriptMemoryEnd = 0x0A000000;  // not included
// selectobject(): the object record must lie in user memory.
constexpr uint32_t kObjectPointerStart = 0x08800000;

// True when [address, address + size) lies inside [start, end).
constexpr bool RangeInside(uint32_t address, uint32_t size, uint32_t start, uint32_t end) {
  return address >= start && address < end && size <= end - address;
}
constexpr bool InScriptMemory(uint32_t address, uint32_t size) {
  return RangeInside(address, size, kScriptMemoryStart, kScriptMemoryEnd);
}
// Bytes from address to the end of script memory; address must be inside.
constexpr uint32_t ScriptMemoryLeft(uint32_t address) { return kScriptMemoryEnd - address; }
