// Small console module files for the loader's and the emulated processor's
// tests, laid out as the packer lays them out but at fixed addresses, so a
// test can write MIPS code that refers to them: the import stubs from VA 0,
// the code from kCodeVa (module_start first), the tables from kTablesVa,
// data from kDataVa, then the bss.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace module_file {

constexpr uint32_t kCodeVa = 0x100;
constexpr uint32_t kTablesVa = 0x1000;
constexpr uint32_t kInfoVa = 0x1000;
constexpr uint32_t kDataVa = 0x2000;
constexpr uint32_t kImageOffset = 0x60;  // the file offset of VA 0

constexpr uint32_t kR32 = 2, kR26 = 4, kHi16 = 5, kLo16 = 6;

struct Import {
  std::string library;
  std::vector<std::string> calls;
};

struct Relocation {
  uint32_t va;
  uint32_t type;
};

struct Module {
  std::vector<Import> imports;
  std::vector<uint32_t> code;      // at kCodeVa
  std::vector<uint32_t> data;      // at kDataVa
  uint32_t bssSize = 0;
  std::vector<Relocation> relocations;  // of code and data, in this order after the tables' own
  uint16_t attributes = 0x1000;
  std::string name = "TestModule";
  uint32_t gp = kDataVa;
};

// The VA of stub `call` of the `library`-th import, in the order given.
uint32_t StubVa(const Module& m, int library, int call);
// The module file: ELF and program header, the image from kImageOffset,
// section headers, one relocation table (the tables' entries, then the
// module's own), the section names. Imports' NIDs come from the calls' names.
std::vector<char> Build(const Module& m);

// MIPS encodings for the tests' code.
enum Reg : uint32_t {
  zero = 0, v0 = 2, v1 = 3, a0 = 4, a1 = 5, a2 = 6, a3 = 7, t0 = 8, t1 = 9, t2 = 10, t3 = 11, t4 = 12,
  s0 = 16, s1 = 17, s2 = 18, t9 = 25, gp = 28, sp = 29, ra = 31
};
uint32_t Lui(Reg rt, uint32_t imm);
uint32_t Ori(Reg rt, Reg rs, uint32_t imm);
uint32_t Addiu(Reg rt, Reg rs, int32_t imm);
uint32_t Lw(Reg rt, int32_t offset, Reg base);
uint32_t Lh(Reg rt, int32_t offset, Reg base);
uint32_t Sw(Reg rt, int32_t offset, Reg base);
uint32_t Move(Reg rd, Reg rs);
uint32_t Jal(uint32_t va);  // add an R_MIPS_26 relocation for it
uint32_t Jr(Reg rs);
uint32_t Jalr(Reg rs);
uint32_t Beq(Reg rs, Reg rt, int32_t instructions);  // offset from the delay slot
constexpr uint32_t kNop = 0;

}  // namespace module_file
