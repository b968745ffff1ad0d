// The simulated kernel as code on the emulated processor calls it: one
// entry per kernel call, found by its library's name and its NID, which
// reads the call's arguments in the console's convention, turns console
// addresses into the simulator's memory as ConsolePointer does, and calls
// the simulated kernel.
#pragma once

#include <cstdint>

namespace sim {

struct ConsoleModule;

// One kernel call as the emulated processor made it.
struct CallFrame {
  static constexpr int kArguments = 12;
  // $a0-$a3, $t0-$t3, then the words at 0($sp), 4($sp), ...
  uint32_t arguments[kArguments];
  uint32_t v0 = 0;
  uint32_t v1 = 0;
  const ConsoleModule* module = nullptr;  // whose code made the call
};

struct KernelCall {
  const char* library;
  const char* name;
  void (*run)(CallFrame& frame);
};

// A NID: the first four bytes of the SHA-1 digest of the call's name, read
// as a little-endian word.
uint32_t CallNid(const char* name);
bool KnownLibrary(const char* library);
// The call of that library with that NID, or null.
const KernelCall* FindKernelCall(const char* library, uint32_t nid);

}  // namespace sim
