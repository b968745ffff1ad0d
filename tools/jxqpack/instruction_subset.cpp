#include "instruction_subset.h"

namespace jxqpack {
namespace {

struct Encoding {
  uint32_t mask;
  uint32_t match;
  bool allowed;
  const char* name;
};

// Field masks.
constexpr uint32_t kOp = 0xFC000000;
constexpr uint32_t kRs = 0x03E00000;
constexpr uint32_t kRt = 0x001F0000;
constexpr uint32_t kRd = 0x0000F800;
constexpr uint32_t kSa = 0x000007C0;
constexpr uint32_t kFunct = 0x0000003F;

constexpr uint32_t Op(uint32_t op) { return op << 26; }
constexpr uint32_t Rs(uint32_t rs) { return rs << 21; }
constexpr uint32_t Rt(uint32_t rt) { return rt << 16; }
constexpr uint32_t Sa(uint32_t sa) { return sa << 6; }

constexpr bool kYes = true;
constexpr bool kNo = false;

// SPECIAL (opcode 0) by function, with the fields each leaves zero.
constexpr uint32_t kSpecial = kOp | kFunct;
constexpr uint32_t kFpS = Op(0x11) | Rs(0x10);
constexpr uint32_t kFpW = Op(0x11) | Rs(0x14);
constexpr uint32_t kFpFormat = kOp | kRs;

// Earlier entries win: the console's own encodings come before the MIPS64
// and MIPS32 meanings of the same bits that follow them.
constexpr Encoding kEncodings[] = {
    // SPECIAL: shifts, jumps, moves, multiply and divide, arithmetic.
    {kSpecial | kRs, 0x00, kYes, "sll"},
    {kSpecial | kRs, 0x02, kYes, "srl"},
    {kSpecial | kRs, Rs(1) | 0x02, kYes, "rotr"},
    {kSpecial | kRs, 0x03, kYes, "sra"},
    {kSpecial | kSa, 0x04, kYes, "sllv"},
    {kSpecial | kSa, 0x06, kYes, "srlv"},
    {kSpecial | kSa, Sa(1) | 0x06, kYes, "rotrv"},
    {kSpecial | kSa, 0x07, kYes, "srav"},
    {kSpecial | kRt | kRd | kSa, 0x08, kYes, "jr"},
    {kSpecial | kRt | kSa, 0x09, kYes, "jalr"},
    {kSpecial | kSa, 0x0A, kYes, "movz"},
    {kSpecial | kSa, 0x0B, kYes, "movn"},
    {kSpecial | kRs | kRt | kRd, 0x0F, kYes, "sync"},
    {kSpecial | kRs | kRt | kSa, 0x10, kYes, "mfhi"},
    {kSpecial | kRt | kRd | kSa, 0x11, kYes, "mthi"},
    {kSpecial | kRs | kRt | kSa, 0x12, kYes, "mflo"},
    {kSpecial | kRt | kRd | kSa, 0x13, kYes, "mtlo"},
    {kSpecial | kRt | kSa, 0x16, kYes, "clz"},
    {kSpecial | kRt | kSa, 0x17, kYes, "clo"},
    {kSpecial | kRd | kSa, 0x18, kYes, "mult"},
    {kSpecial | kRd | kSa, 0x19, kYes, "multu"},
    {kSpecial | kRd | kSa, 0x1A, kYes, "div"},
    {kSpecial | kRd | kSa, 0x1B, kYes, "divu"},
    {kSpecial | kRd | kSa, 0x1C, kYes, "madd"},
    {kSpecial | kRd | kSa, 0x1D, kYes, "maddu"},
    {kSpecial | kSa, 0x20, kYes, "add"},
    {kSpecial | kSa, 0x21, kYes, "addu"},
    {kSpecial | kSa, 0x22, kYes, "sub"},
    {kSpecial | kSa, 0x23, kYes, "subu"},
    {kSpecial | kSa, 0x24, kYes, "and"},
    {kSpecial | kSa, 0x25, kYes, "or"},
    {kSpecial | kSa, 0x26, kYes, "xor"},
    {kSpecial | kSa, 0x27, kYes, "nor"},
    {kSpecial | kSa, 0x2A, kYes, "slt"},
    {kSpecial | kSa, 0x2B, kYes, "sltu"},
    {kSpecial | kSa, 0x2C, kYes, "max"},
    {kSpecial | kSa, 0x2D, kYes, "min"},
    {kSpecial | kRd | kSa, 0x2E, kYes, "msub"},
    {kSpecial | kRd | kSa, 0x2F, kYes, "msubu"},
    {kSpecial, 0x01, kNo, "movf/movt"},
    {kSpecial, 0x0C, kNo, "syscall"},
    {kSpecial, 0x0D, kNo, "break"},
    {kSpecial, 0x14, kNo, "dsllv"},
    {kSpecial, 0x1E, kNo, "ddiv"},
    {kSpecial, 0x1F, kNo, "ddivu"},
    {kSpecial, 0x30, kNo, "tge"},
    {kSpecial, 0x31, kNo, "tgeu"},
    {kSpecial, 0x32, kNo, "tlt"},
    {kSpecial, 0x33, kNo, "tltu"},
    {kSpecial, 0x34, kNo, "teq"},
    {kSpecial, 0x36, kNo, "tne"},
    {kSpecial, 0x38, kNo, "dsll"},
    {kSpecial, 0x3A, kNo, "dsrl"},
    {kSpecial, 0x3B, kNo, "dsra"},
    {kSpecial, 0x3C, kNo, "dsll32"},
    {kSpecial, 0x3E, kNo, "dsrl32"},
    {kSpecial, 0x3F, kNo, "dsra32"},

    // REGIMM: branches on sign; the traps on an immediate.
    {kOp | kRt, Op(1) | Rt(0x00), kYes, "bltz"},
    {kOp | kRt, Op(1) | Rt(0x01), kYes, "bgez"},
    {kOp | kRt, Op(1) | Rt(0x02), kYes, "bltzl"},
    {kOp | kRt, Op(1) | Rt(0x03), kYes, "bgezl"},
    {kOp | kRt, Op(1) | Rt(0x10), kYes, "bltzal"},
    {kOp | kRt, Op(1) | Rt(0x11), kYes, "bgezal"},
    {kOp | kRt, Op(1) | Rt(0x12), kYes, "bltzall"},
    {kOp | kRt, Op(1) | Rt(0x13), kYes, "bgezall"},
    {kOp | kRt, Op(1) | Rt(0x08), kNo, "tgei"},
    {kOp | kRt, Op(1) | Rt(0x09), kNo, "tgeiu"},
    {kOp | kRt, Op(1) | Rt(0x0A), kNo, "tlti"},
    {kOp | kRt, Op(1) | Rt(0x0B), kNo, "tltiu"},
    {kOp | kRt, Op(1) | Rt(0x0C), kNo, "teqi"},
    {kOp | kRt, Op(1) | Rt(0x0E), kNo, "tnei"},

    // Jumps, branches and immediates.
    {kOp, Op(0x02), kYes, "j"},
    {kOp, Op(0x03), kYes, "jal"},
    {kOp, Op(0x04), kYes, "beq"},
    {kOp, Op(0x05), kYes, "bne"},
    {kOp | kRt, Op(0x06), kYes, "blez"},
    {kOp | kRt, Op(0x07), kYes, "bgtz"},
    {kOp, Op(0x08), kYes, "addi"},
    {kOp, Op(0x09), kYes, "addiu"},
    {kOp, Op(0x0A), kYes, "slti"},
    {kOp, Op(0x0B), kYes, "sltiu"},
    {kOp, Op(0x0C), kYes, "andi"},
    {kOp, Op(0x0D), kYes, "ori"},
    {kOp, Op(0x0E), kYes, "xori"},
    {kOp | kRs, Op(0x0F), kYes, "lui"},
    {kOp, Op(0x14), kYes, "beql"},
    {kOp, Op(0x15), kYes, "bnel"},
    {kOp | kRt, Op(0x16), kYes, "blezl"},
    {kOp | kRt, Op(0x17), kYes, "bgtzl"},

    // The single-precision FPU.
    {kFpFormat | kSa | kFunct, Op(0x11) | Rs(0x00), kYes, "mfc1"},
    {kFpFormat | kSa | kFunct, Op(0x11) | Rs(0x02), kYes, "cfc1"},
    {kFpFormat | kSa | kFunct, Op(0x11) | Rs(0x04), kYes, "mtc1"},
    {kFpFormat | kSa | kFunct, Op(0x11) | Rs(0x06), kYes, "ctc1"},
    {kFpFormat | kRt, Op(0x11) | Rs(0x08) | Rt(0), kYes, "bc1f"},
    {kFpFormat | kRt, Op(0x11) | Rs(0x08) | Rt(1), kYes, "bc1t"},
    {kFpFormat | kRt, Op(0x11) | Rs(0x08) | Rt(2), kYes, "bc1fl"},
    {kFpFormat | kRt, Op(0x11) | Rs(0x08) | Rt(3), kYes, "bc1tl"},
    {kFpFormat | kFunct, kFpS | 0x00, kYes, "add.s"},
    {kFpFormat | kFunct, kFpS | 0x01, kYes, "sub.s"},
    {kFpFormat | kFunct, kFpS | 0x02, kYes, "mul.s"},
    {kFpFormat | kFunct, kFpS | 0x03, kYes, "div.s"},
    {kFpFormat | kRt | kFunct, kFpS | 0x04, kYes, "sqrt.s"},
    {kFpFormat | kRt | kFunct, kFpS | 0x05, kYes, "abs.s"},
    {kFpFormat | kRt | kFunct, kFpS | 0x06, kYes, "mov.s"},
    {kFpFormat | kRt | kFunct, kFpS | 0x07, kYes, "neg.s"},
    {kFpFormat | kRt | kFunct, kFpS | 0x0C, kYes, "round.w.s"},
    {kFpFormat | kRt | kFunct, kFpS | 0x0D, kYes, "trunc.w.s"},
    {kFpFormat | kRt | kFunct, kFpS | 0x0E, kYes, "ceil.w.s"},
    {kFpFormat | kRt | kFunct, kFpS | 0x0F, kYes, "floor.w.s"},
    {kFpFormat | kRt | kFunct, kFpS | 0x24, kYes, "cvt.w.s"},
    {kFpFormat | kSa | 0x30, kFpS | 0x30, kYes, "c.cond.s"},
    {kFpFormat | kRt | kFunct, kFpW | 0x20, kYes, "cvt.s.w"},
    {kFpFormat, Op(0x11) | Rs(0x01), kNo, "dmfc1"},
    {kFpFormat, Op(0x11) | Rs(0x03), kNo, "mfhc1"},
    {kFpFormat, Op(0x11) | Rs(0x05), kNo, "dmtc1"},
    {kFpFormat, Op(0x11) | Rs(0x07), kNo, "mthc1"},
    {kFpFormat, Op(0x11) | Rs(0x11), kNo, "a double-precision FPU instruction"},
    {kFpFormat, Op(0x11) | Rs(0x15), kNo, "an FPU instruction on 64-bit integers"},
    {kFpFormat | kFunct, kFpS | 0x11, kNo, "movf.s/movt.s"},
    {kFpFormat | kFunct, kFpS | 0x12, kNo, "movz.s"},
    {kFpFormat | kFunct, kFpS | 0x13, kNo, "movn.s"},
    {kFpFormat | kFunct, kFpS | 0x21, kNo, "cvt.d.s"},
    {kFpFormat | kFunct, kFpS | 0x25, kNo, "cvt.l.s"},
    {kFpFormat | 0x3C, kFpS | 0x08, kNo, "round/trunc/ceil/floor to 64 bits"},
    {kFpFormat | kFunct, kFpW | 0x21, kNo, "cvt.d.w"},

    // The console's additions in SPECIAL3.
    {kOp | kFunct, Op(0x1F) | 0x00, kYes, "ext"},
    {kOp | kFunct, Op(0x1F) | 0x04, kYes, "ins"},
    {kOp | kRs | kSa | kFunct, Op(0x1F) | Sa(0x02) | 0x20, kYes, "wsbh"},
    {kOp | kRs | kSa | kFunct, Op(0x1F) | Sa(0x03) | 0x20, kYes, "wsbw"},
    {kOp | kRs | kSa | kFunct, Op(0x1F) | Sa(0x10) | 0x20, kYes, "seb"},
    {kOp | kRs | kSa | kFunct, Op(0x1F) | Sa(0x14) | 0x20, kYes, "bitrev"},
    {kOp | kRs | kSa | kFunct, Op(0x1F) | Sa(0x18) | 0x20, kYes, "seh"},

    // MIPS32's SPECIAL2, which the console's processor fills differently.
    {kOp | kFunct, Op(0x1C) | 0x00, kNo, "MIPS32 madd (SPECIAL2)"},
    {kOp | kFunct, Op(0x1C) | 0x01, kNo, "MIPS32 maddu (SPECIAL2)"},
    {kOp | kFunct, Op(0x1C) | 0x02, kNo, "MIPS32 mul (SPECIAL2)"},
    {kOp | kFunct, Op(0x1C) | 0x04, kNo, "MIPS32 msub (SPECIAL2)"},
    {kOp | kFunct, Op(0x1C) | 0x05, kNo, "MIPS32 msubu (SPECIAL2)"},
    {kOp | kFunct, Op(0x1C) | 0x20, kNo, "MIPS32 clz (SPECIAL2)"},
    {kOp | kFunct, Op(0x1C) | 0x21, kNo, "MIPS32 clo (SPECIAL2)"},
    {kOp, Op(0x1C), kNo, "a SPECIAL2 instruction"},

    // Loads and stores.
    {kOp, Op(0x20), kYes, "lb"},
    {kOp, Op(0x21), kYes, "lh"},
    {kOp, Op(0x22), kYes, "lwl"},
    {kOp, Op(0x23), kYes, "lw"},
    {kOp, Op(0x24), kYes, "lbu"},
    {kOp, Op(0x25), kYes, "lhu"},
    {kOp, Op(0x26), kYes, "lwr"},
    {kOp, Op(0x28), kYes, "sb"},
    {kOp, Op(0x29), kYes, "sh"},
    {kOp, Op(0x2A), kYes, "swl"},
    {kOp, Op(0x2B), kYes, "sw"},
    {kOp, Op(0x2E), kYes, "swr"},
    {kOp, Op(0x30), kYes, "ll"},
    {kOp, Op(0x31), kYes, "lwc1"},
    {kOp, Op(0x38), kYes, "sc"},
    {kOp, Op(0x39), kYes, "swc1"},

    // Whole opcodes the module must not hold.
    {kOp, Op(0x10), kNo, "a CP0 instruction"},
    {kOp, Op(0x12), kNo, "a COP2 (vector unit) instruction"},
    {kOp, Op(0x13), kNo, "an indexed FPU load/store or FPU multiply-add (COP1X)"},
    {kOp, Op(0x18), kNo, "daddi"},
    {kOp, Op(0x19), kNo, "daddiu"},
    {kOp, Op(0x1A), kNo, "ldl"},
    {kOp, Op(0x1B), kNo, "ldr"},
    {kOp, Op(0x27), kNo, "lwu"},
    {kOp, Op(0x2C), kNo, "sdl"},
    {kOp, Op(0x2D), kNo, "sdr"},
    {kOp, Op(0x2F), kNo, "cache"},
    {kOp, Op(0x32), kNo, "lwc2 (a vector unit load)"},
    {kOp, Op(0x33), kNo, "pref"},
    {kOp, Op(0x34), kNo, "lld"},
    {kOp, Op(0x35), kNo, "ldc1"},
    {kOp, Op(0x36), kNo, "ldc2 (a vector unit load)"},
    {kOp, Op(0x37), kNo, "ld"},
    {kOp, Op(0x3A), kNo, "swc2 (a vector unit store)"},
    {kOp, Op(0x3C), kNo, "scd"},
    {kOp, Op(0x3D), kNo, "sdc1"},
    {kOp, Op(0x3E), kNo, "sdc2 (a vector unit store)"},
    {kOp, Op(0x3F), kNo, "sd"},
};

}  // namespace

InstructionKind ClassifyInstruction(uint32_t word) {
  for (const Encoding& e : kEncodings) {
    if ((word & e.mask) == e.match) return {e.allowed, e.name};
  }
  return {false, "unknown"};
}

}  // namespace jxqpack
