// The console processor's instruction subset: a 32-bit MIPS II core with a
// single-precision FPU, a few MIPS32 additions and some encodings of its
// own. The emulator runs a MIPS32 core, which would carry out doubles,
// 64-bit loads or SPECIAL2 multiplies without complaint; the loader looks
// at each code word once and traps those the console would not run.
#pragma once

#include <cstdint>

namespace sim {

bool InConsoleSubset(uint32_t word);

}  // namespace sim
