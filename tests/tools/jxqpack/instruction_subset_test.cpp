// The processor's subset: every instruction the assembler encodes for the
// allowed kinds passes, every forbidden kind is flagged by name, and the
// console's own encodings (which other MIPS processors read as something
// else) pass.
#include <gtest/gtest.h>

#include <cstring>

#include "instruction_subset.h"
#include "module_fixture.h"

namespace jxqpack {
namespace {

TEST(InstructionSubset, EveryAllowedKindAsTheAssemblerEncodesItPasses) {
  const std::vector<uint32_t> words = TextWords("instructions/allowed_instructions.o");
  ASSERT_GT(words.size(), 100u);
  for (size_t i = 0; i < words.size(); ++i) {
    const InstructionKind kind = ClassifyInstruction(words[i]);
    EXPECT_TRUE(kind.allowed) << "word " << i << ": 0x" << std::hex << words[i] << " read as " << kind.name;
  }
}

// In the order of forbidden_instructions.S.
constexpr const char* kForbiddenNames[] = {
    "double-precision", "double-precision", "cvt.d.s", "double-precision", "cvt.d.w", "cvt.l.s", "64 bits",
    "ldc1", "sdc1", "ld", "sd", "lwu", "daddiu", "dsll", "dsll32", "dsllv", "ddiv", "dmfc1", "MIPS32 mul",
    "COP1X", "teq", "tne", "teqi", "syscall", "break", "CP0", "CP0", "CP0", "cache", "movf/movt", "movf/movt",
    "movz.s", "movn.s", "movf.s", "pref", "COP1X", "COP1X", "mfhc1", "MIPS32 madd", "MIPS32 msub",
    "MIPS32 clz", "MIPS32 clo"};

TEST(InstructionSubset, EveryForbiddenKindIsFlaggedByName) {
  std::vector<uint32_t> words = TextWords("instructions/forbidden_instructions.o");
  while (!words.empty() && words.back() == 0) words.pop_back();  // the section's alignment padding
  ASSERT_EQ(words.size(), std::size(kForbiddenNames));
  for (size_t i = 0; i < words.size(); ++i) {
    const InstructionKind kind = ClassifyInstruction(words[i]);
    EXPECT_FALSE(kind.allowed) << "word " << i << ": 0x" << std::hex << words[i];
    EXPECT_NE(std::strstr(kind.name, kForbiddenNames[i]), nullptr)
        << "word " << i << ": read as " << kind.name << ", expected " << kForbiddenNames[i];
  }
}

struct Encoded {
  uint32_t word;
  bool allowed;
  const char* name;
};

void PrintTo(const Encoded& e, std::ostream* os) { *os << e.name; }

class ConsoleEncodings : public ::testing::TestWithParam<Encoded> {};

TEST_P(ConsoleEncodings, AreReadAsTheConsoleReadsThem) {
  const InstructionKind kind = ClassifyInstruction(GetParam().word);
  EXPECT_EQ(kind.allowed, GetParam().allowed);
  EXPECT_STREQ(kind.name, GetParam().name);
}

// $t0 = 8, $t1 = 9, $t2 = 10. In brackets: what a MIPS64 processor reads.
INSTANTIATE_TEST_SUITE_P(
    InstructionSubset, ConsoleEncodings,
    ::testing::Values(Encoded{0x01204016, true, "clz"},    // clz $t0, $t1 (dsrlv)
                      Encoded{0x01204017, true, "clo"},    // clo $t0, $t1 (dsrav)
                      Encoded{0x0109001C, true, "madd"},   // madd $t0, $t1 (dmult)
                      Encoded{0x0109001D, true, "maddu"},  // (dmultu)
                      Encoded{0x0109002E, true, "msub"},   // (dsub)
                      Encoded{0x0109002F, true, "msubu"},  // (dsubu)
                      Encoded{0x012A402C, true, "max"},    // max $t0, $t1, $t2 (dadd)
                      Encoded{0x012A402D, true, "min"},    // (daddu)
                      Encoded{0x7C0940E0, true, "wsbw"},   // wsbw $t0, $t1
                      Encoded{0x7C094520, true, "bitrev"},  // bitrev $t0, $t1
                      Encoded{0x00000000, true, "sll"},    // nop
                      Encoded{0x03E00008, true, "jr"},     // the import stubs' jr $ra
                      Encoded{0x03E00408, false, "unknown"},  // jr.hb: a hint the processor lacks
                      Encoded{0x7C000001, false, "unknown"},  // SPECIAL3 function 1 (dextm)
                      Encoded{0x70000000, false, "MIPS32 madd (SPECIAL2)"},
                      Encoded{0x7000003F, false, "a SPECIAL2 instruction"},  // the console's halt/mfic/mtic space
                      Encoded{0xFFFFFFFF, false, "sd"}));

}  // namespace
}  // namespace jxqpack
