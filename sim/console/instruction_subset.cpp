#include "console/instruction_subset.h"

namespace sim {
namespace {

uint32_t Field(uint32_t word, int shift, uint32_t mask) { return (word >> shift) & mask; }

bool SpecialInSubset(uint32_t function) {
  switch (function) {
    case 0x00: case 0x02: case 0x03: case 0x04: case 0x06: case 0x07:  // shifts (srl/srlv also rotr/rotrv)
    case 0x08: case 0x09:                                              // jr jalr
    case 0x0A: case 0x0B:                                              // movz movn
    case 0x0F:                                                         // sync
    case 0x10: case 0x11: case 0x12: case 0x13:                        // mfhi mthi mflo mtlo
    case 0x16: case 0x17:                                              // clz clo (the console's encodings)
    case 0x18: case 0x19: case 0x1A: case 0x1B:                        // mult multu div divu
    case 0x1C: case 0x1D:                                              // madd maddu (the console's)
    case 0x20: case 0x21: case 0x22: case 0x23:                        // add addu sub subu
    case 0x24: case 0x25: case 0x26: case 0x27:                        // and or xor nor
    case 0x2A: case 0x2B:                                              // slt sltu
    case 0x2C: case 0x2D: case 0x2E: case 0x2F:                        // max min msub msubu (the console's)
      return true;
    default:
      return false;  // syscall, break, traps, movf/movt, 64-bit shifts and arithmetic
  }
}

bool RegimmInSubset(uint32_t rt) {
  switch (rt) {
    case 0x00: case 0x01: case 0x02: case 0x03:  // bltz bgez bltzl bgezl
    case 0x10: case 0x11: case 0x12: case 0x13:  // bltzal bgezal bltzall bgezall
      return true;
    default:
      return false;  // traps
  }
}

bool SingleInSubset(uint32_t function) {
  if (function <= 0x07) return true;                     // add sub mul div sqrt abs mov neg
  if (function >= 0x0C && function <= 0x0F) return true;  // round trunc ceil floor .w.s
  if (function == 0x24) return true;                     // cvt.w.s
  return function >= 0x30;                               // c.cond.s
}

bool Cop1InSubset(uint32_t word) {
  switch (Field(word, 21, 0x1F)) {
    case 0x00: case 0x02: case 0x04: case 0x06:  // mfc1 cfc1 mtc1 ctc1
    case 0x08:                                   // bc1f bc1t bc1fl bc1tl
      return true;
    case 0x10:
      return SingleInSubset(word & 0x3F);
    case 0x14:
      return (word & 0x3F) == 0x20;  // cvt.s.w
    default:
      return false;  // double and 64-bit formats, 64-bit moves
  }
}

bool Special3InSubset(uint32_t word) {
  const uint32_t function = word & 0x3F;
  if (function == 0x00 || function == 0x04) return true;  // ext ins
  if (function != 0x20) return false;
  switch (Field(word, 6, 0x1F)) {
    case 0x02: case 0x03: case 0x10: case 0x14: case 0x18:  // wsbh wsbw seb bitrev seh
      return true;
    default:
      return false;
  }
}

}  // namespace

bool InConsoleSubset(uint32_t word) {
  const uint32_t opcode = word >> 26;
  switch (opcode) {
    case 0x00:
      return SpecialInSubset(word & 0x3F);
    case 0x01:
      return RegimmInSubset(Field(word, 16, 0x1F));
    case 0x02: case 0x03:                          // j jal
    case 0x04: case 0x05: case 0x06: case 0x07:    // beq bne blez bgtz
    case 0x08: case 0x09: case 0x0A: case 0x0B:    // addi addiu slti sltiu
    case 0x0C: case 0x0D: case 0x0E: case 0x0F:    // andi ori xori lui
    case 0x14: case 0x15: case 0x16: case 0x17:    // beql bnel blezl bgtzl
    case 0x20: case 0x21: case 0x22: case 0x23:    // lb lh lwl lw
    case 0x24: case 0x25: case 0x26:               // lbu lhu lwr
    case 0x28: case 0x29: case 0x2A: case 0x2B:    // sb sh swl sw
    case 0x2E:                                     // swr
    case 0x30: case 0x38:                          // ll sc
    case 0x31: case 0x39:                          // lwc1 swc1
      return true;
    case 0x11:
      return Cop1InSubset(word);
    case 0x1F:
      return Special3InSubset(word);
    default:
      return false;  // CP0, the vector unit's slots (ldc1/sdc1 among them), SPECIAL2, 64-bit loads, cache, pref
  }
}

}  // namespace sim
