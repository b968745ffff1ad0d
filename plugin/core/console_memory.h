// The plug-in's door to console memory: game memory and the display buffer
// are reached by console addresses (uint32_t), never host pointers.
//
// On the console a console address is the pointer itself. In the simulator
// ConsolePointer maps it into the simulator's memory regions; an access
// outside them is a fault, which the simulator reports with the address and
// the access (the access then reads zeros and writes nowhere).
#pragma once

#include <cstdint>
#include <cstring>

#if defined(JXQ_CONSOLE)
inline uint8_t* ConsolePointer(uint32_t address, uint32_t /*size*/, bool /*write*/) {
  return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(address));
}
// A host view of [address, address + size), or null when it is not mapped.
// The plug-in calls this only for ranges that its callers have checked.
inline uint8_t* ConsoleView(uint32_t address, uint32_t /*size*/) {
  return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(address));
}
#else
extern "C" {
// Host pointer for an access of size bytes at address; the simulator
// provides it. Never null: a fault gives a scratch area.
uint8_t* ConsolePointer(uint32_t address, uint32_t size, bool write);
// A host view of [address, address + size), or null when any of it is not
// mapped. No fault is raised.
uint8_t* ConsoleView(uint32_t address, uint32_t size);
}
#endif

// Plain little-endian loads and stores of the stated width (both the console
// and the hosts we build for are little-endian).
inline uint8_t Read8(uint32_t a) { return *ConsolePointer(a, 1, false); }
inline uint16_t Read16(uint32_t a) {
  uint16_t v;
  std::memcpy(&v, ConsolePointer(a, 2, false), 2);
  return v;
}
inline uint32_t Read32(uint32_t a) {
  uint32_t v;
  std::memcpy(&v, ConsolePointer(a, 4, false), 4);
  return v;
}
inline float ReadFloat(uint32_t a) {
  float v;
  std::memcpy(&v, ConsolePointer(a, 4, false), 4);
  return v;
}
inline void Write8(uint32_t a, uint8_t v) { *ConsolePointer(a, 1, true) = v; }
inline void Write16(uint32_t a, uint16_t v) { std::memcpy(ConsolePointer(a, 2, true), &v, 2); }
inline void Write32(uint32_t a, uint32_t v) { std::memcpy(ConsolePointer(a, 4, true), &v, 4); }
inline void WriteFloat(uint32_t a, float v) { std::memcpy(ConsolePointer(a, 4, true), &v, 4); }

// Calls the game routine at codeAddress with the global-pointer register set
// to globalPointer (the game's code addresses its data through it) and
// returns the routine's 32-bit result. The routines called take no argument.
#if defined(JXQ_CONSOLE) && defined(__mips__)
inline uint32_t CallGameRoutine(uint32_t codeAddress, uint32_t globalPointer) {
  uint32_t result;
  // $gp is saved in $s0 (callee-saved, so it survives the call) and restored.
  asm volatile(
      "move $s0, $gp\n\t"
      "move $gp, %2\n\t"
      "jalr %1\n\t"
      "nop\n\t"
      "move $gp, $s0\n\t"
      "move %0, $v0"
      : "=r"(result)
      : "r"(codeAddress), "r"(globalPointer)
      : "$s0", "$v0", "$v1", "$a0", "$a1", "$a2", "$a3", "$t0", "$t1", "$t2", "$t3", "$t4", "$t5", "$t6",
        "$t7", "$t8", "$t9", "$ra", "memory");
  return result;
}
#else
extern "C" uint32_t CallGameRoutine(uint32_t codeAddress, uint32_t globalPointer);
#endif
