// The console processor's instruction subset, as a table of encodings: its
// MIPS II integer instructions, the single-precision FPU, the MIPS32r2
// additions it shares and its own encodings (which a MIPS32 or MIPS64
// disassembler would misname). Known encodings it lacks are named, so a
// check can say what it found.
#pragma once

#include <cstdint>

namespace jxqpack {

struct InstructionKind {
  bool allowed;
  const char* name;  // "addiu", "ldc1", ... ; "unknown" for an encoding the table does not hold
};

InstructionKind ClassifyInstruction(uint32_t word);

}  // namespace jxqpack
