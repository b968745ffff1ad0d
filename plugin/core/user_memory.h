// The game's user memory as the memory tools reach it: the address entry
// keeps addresses inside it, and the hex editor reads and writes nothing
// outside it.
#pragma once

#include <cstdint>

constexpr uint32_t kUserMemoryFirst = 0x08400000;
constexpr uint32_t kUserMemoryLast = 0x09FFFFFF;  // included

constexpr bool InUserMemory(uint32_t address) { return address >= kUserMemoryFirst && address <= kUserMemoryLast; }
