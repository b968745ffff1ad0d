// Memory regions at their console addresses, the fault report for any
// other access, and calls of game routines.
#include <cstdio>
#include <string>

#include "console_fixture.h"
#include "core/console_memory.h"
#include "core/kernel.h"

namespace {

using MemoryTest = ConsoleTest;

// The report is the exact text expected from FaultReport. Sizes are 1, 2 or 4 for reads but only 1
// or 4 for writes: the test has no branch for a write of 2, so such a row would raise no fault and
// fail.
struct BadAccess {
  uint32_t address;
  int size;
  bool write;
  const char* report;
};

void PrintTo(const BadAccess& a, std::ostream* os) { *os << a.report; }

class UnmappedAccessTest : public ConsoleTest, public testing::WithParamInterface<BadAccess> {};

TEST_P(UnmappedAccessTest, IsReportedWithItsAddressAndReadsZero) {
  const BadAccess& a = GetParam();
  // A read of 4 bytes at 0x09FFFFFE has its first two bytes inside RAM. With these set to 0xFF, a
  // partial read would give 0x0000FFFF instead of the 0 that is expected.
  sim::Poke32(sim::kRamEnd - 4, 0xFFFFFFFF);  // mapped neighbours hold non-zero bytes
  sim::Poke32(sim::kVramEnd - 4, 0xFFFFFFFF);
  if (a.write) {
    if (a.size == 4) Write32(a.address, 0x12345678);
    if (a.size == 1) Write8(a.address, 0x12);
  } else {
    uint32_t value = a.size == 4 ? Read32(a.address) : a.size == 2 ? Read16(a.address) : Read8(a.address);
    EXPECT_EQ(value, 0u);
  }
  EXPECT_TRUE(sim::Faulted());
  EXPECT_STREQ(sim::FaultReport(), a.report);
  EXPECT_EQ(Read32(0x00000000), 0u);  // the scratch area kept nothing of a faulting write
  // The read of address 0 just above is a fault too, so this shows that a later one does not
  // replace the report.
  EXPECT_STREQ(sim::FaultReport(), a.report) << "the first fault is the one reported";
}

// The rows lie just outside a region or straddle its edge. The last one guards against overflow:
// 0xFFFFFFFE plus 4 wraps to 2 in 32 bits, so a check of the end address alone could take it for a
// low address.
INSTANTIATE_TEST_SUITE_P(
    Regions, UnmappedAccessTest,
    testing::Values(BadAccess{0x0A000000, 4, true, "fault: write of 4 bytes at 0x0A000000 (unmapped)"},
                    BadAccess{0x09FFFFFE, 4, false, "fault: read of 4 bytes at 0x09FFFFFE (unmapped)"},
                    BadAccess{0x07FFFFFF, 1, false, "fault: read of 1 bytes at 0x07FFFFFF (unmapped)"},
                    BadAccess{0x00000000, 4, false, "fault: read of 4 bytes at 0x00000000 (unmapped)"},
                    BadAccess{0x04200000, 2, false, "fault: read of 2 bytes at 0x04200000 (unmapped)"},
                    BadAccess{0x441FFFFF, 4, true, "fault: write of 4 bytes at 0x441FFFFF (unmapped)"},
                    BadAccess{0x43FFFFFC, 4, false, "fault: read of 4 bytes at 0x43FFFFFC (unmapped)"},
                    BadAccess{0xFFFFFFFE, 4, true, "fault: write of 4 bytes at 0xFFFFFFFE (unmapped)"}),
    [](const testing::TestParamInfo<BadAccess>& info) {
      // GoogleTest takes only letters, digits and underscores in a name, so the report text cannot
      // serve. The first row becomes "Write4At0A000000".
      char name[32];
      std::snprintf(name, sizeof name, "%s%dAt%08X", info.param.write ? "Write" : "Read", info.param.size,
                    static_cast<unsigned>(info.param.address));
      return std::string(name);
    });

TEST_F(MemoryTest, RegionEdgesAreMappedWithoutFault) {
  Write32(sim::kRamStart, 1);
  Write32(sim::kRamEnd - 4, 2);
  Write32(sim::kVramStart, 3);
  Write32(sim::kVramEnd - 4, 4);
  // Each edge got its own value, so 1 + 2 also shows that the video memory writes did not land in
  // RAM.
  EXPECT_EQ(Read32(sim::kRamStart) + Read32(sim::kRamEnd - 4), 3u);
  // The mirror constant is an offset added to the plain address.
  EXPECT_EQ(Read32(sim::kUncachedMirror + sim::kVramEnd - 4), 4u);
  EXPECT_FALSE(sim::Faulted()) << sim::FaultReport();
}

TEST_F(MemoryTest, UncachedMirrorShowsTheSameBytesAsVram) {
  Write32(0x04178000, 0x00FF8040);
  EXPECT_EQ(Read32(0x44178000), 0x00FF8040u);
  WriteFloat(0x441FFFF8, 2.5f);
  EXPECT_EQ(ReadFloat(0x041FFFF8), 2.5f);
  // Equal pointers mean that both ranges are the same host memory, so no copying between them is
  // needed.
  EXPECT_EQ(ConsoleView(0x44000000, 0x200000), ConsoleView(0x04000000, 0x200000));
  EXPECT_FALSE(sim::Faulted());
}

TEST_F(MemoryTest, ViewOfARangeNotWhollyMappedIsNullWithoutFault) {
  // Ends exactly at 0x0A000000, the first address past RAM, and is still whole.
  EXPECT_NE(ConsoleView(0x08800000, 0x1800000), nullptr);
  // Starts inside RAM but runs 0x100 bytes past its end.
  EXPECT_EQ(ConsoleView(0x09FFFF00, 0x200), nullptr);
  // Starts inside video memory but ends at 0x04300000, beyond its end at 0x04200000.
  EXPECT_EQ(ConsoleView(0x04100000, 0x200000), nullptr);
  EXPECT_FALSE(sim::Faulted());
}

TEST_F(MemoryTest, BootGivesZeroedMemoryAndNoFault) {
  // Leaves both a changed word and a fault behind, so that the boot has something to clear.
  sim::Poke32(0x08BB3B58, 7);
  sim::Poke8(0x0A000000, 1);
  sim::BootOptions options;
  options.memoryStick = stick.c_str();
  ASSERT_TRUE(sim::Boot(options));
  EXPECT_EQ(sim::Peek32(0x08BB3B58), 0u);
  EXPECT_FALSE(sim::Faulted());
  EXPECT_STREQ(sim::FaultReport(), "");
}

constexpr uint32_t kGetter = 0x08A0F2C4;
constexpr uint32_t kGameGp = 0x08A5F330;

// Stands in for a game routine that relies on its global pointer: a wrong one raises a fault with
// a text of its own, so the test can tell it from a memory fault.
uint32_t Getter(uint32_t callerGp) {
  if (callerGp != kGameGp) {
    sim::RaiseFault("fault: player getter called with a wrong global pointer");
    return 0;
  }
  return 0x09A00000;
}

TEST_F(MemoryTest, GameRoutineGetsTheCallersGlobalPointer) {
  sim::RegisterRoutine(kGetter, Getter);
  // The good call has to come first, because a raised fault stays and would spoil the check that
  // none happened.
  EXPECT_EQ(CallGameRoutine(kGetter, kGameGp), 0x09A00000u);
  EXPECT_FALSE(sim::Faulted());
  EXPECT_EQ(CallGameRoutine(kGetter, 0), 0u);
  EXPECT_STREQ(sim::FaultReport(), "fault: player getter called with a wrong global pointer");
}

TEST_F(MemoryTest, CallWhereNoRoutineIsRegisteredFaults) {
  sim::RegisterRoutine(kGetter, Getter);
  // Only the exact registered address counts; four bytes further on is no routine. The call
  // returns 0 and the report names both the address and the global pointer.
  EXPECT_EQ(CallGameRoutine(kGetter + 4, kGameGp), 0u);
  EXPECT_STREQ(sim::FaultReport(), "fault: call of 0x08A0F2C8, where no game routine is (gp 0x08A5F330)");
}

TEST_F(MemoryTest, PartitionBlockLivesUntilFreed) {
  int block = sceKernelAllocPartitionMemory(1, "UserCheats", PSP_SMEM_Low, 205000, nullptr);
  ASSERT_GE(block, 0);
  auto* head = static_cast<uint8_t*>(sceKernelGetBlockHeadAddr(block));
  ASSERT_NE(head, nullptr);
  head[0] = 1;
  // The last byte of the 205000 asked for, so the whole block must be writable.
  head[204999] = 2;
  EXPECT_EQ(sim::PartitionBlocksInUse(), 1);
  EXPECT_EQ(sceKernelFreePartitionMemory(block), 0);
  EXPECT_EQ(sim::PartitionBlocksInUse(), 0);
  // A freed id must give no address, and freeing it again must fail.
  EXPECT_EQ(sceKernelGetBlockHeadAddr(block), nullptr);
  EXPECT_LT(sceKernelFreePartitionMemory(block), 0);
  EXPECT_LT(sceKernelAllocPartitionMemory(1, "TooBig", PSP_SMEM_Low, 0x10000000, nullptr), 0);
  // Only 16 bytes are asked for, so the partition number is what gets refused, not the size.
  EXPECT_LT(sceKernelAllocPartitionMemory(7, "NoSuchPartition", PSP_SMEM_Low, 16, nullptr), 0);
}

}  // namespace
