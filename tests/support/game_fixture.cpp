/*
 * Boots the game build a test asks for and looks at the result from outside, through kernel thread
 * calls and a hash of memory. The build goes into the plan before the base SetUp, since that is
 * what boots it.
 */
#include "game_fixture.h"

#include <cstdlib>
#include <cstring>

#include "console/console.h"
#include "core/kernel.h"
#include "hostgame/game.h"

void GameTest::SetUp() {
  plan.build = Build();
  BootedConsole::SetUp();
  stick = harness::Stick();
}

void GameTest::Reboot(int build) {
  // Naming the stick makes Boot reuse the folder, so files written before the reboot are still
  // there.
  plan.memoryStick = stick;
  plan.build = build;
  std::string error;
  ASSERT_TRUE(harness::Boot(plan, &error)) << error;
}

void GameTest::BootUntilPlayer() {
  sim::RunFrames(static_cast<int>(hostgame::kPlayerAppearsFrame));
  ASSERT_NE(hostgame::PlayerAddress(), 0u);
}

bool ReadThread(int id, SceKernelThreadInfo* info) {
  std::memset(info, 0, sizeof *info);
  // The kernel reads size to learn how much of the structure it may fill, so it is set after the
  // clearing.
  info->size = sizeof *info;
  return sceKernelReferThreadStatus(id, info) == 0;
}

GameThreads LookForGameThreads() {
  GameThreads found;
  int ids[200];
  int count = 0;
  if (sceKernelGetThreadmanIdList(SCE_KERNEL_TMID_Thread, ids, 200, &count) != 0) return found;
  for (int i = 0; i < count && i < 200; ++i) {
    SceKernelThreadInfo info;
    if (!ReadThread(ids[i], &info) || info.attr != 0x800040FF) continue;
    // An entry address of neither build gives 0, and the thread is then passed over even if its
    // name and stack size match. Ids left at 0 mean not found.
    int version = info.entry == 0x08936880 ? 1 : (info.entry == 0x089367AC ? 2 : 0);
    if (version != 0 && info.stackSize == 0x20000 && std::strcmp(info.name, "threadmain") == 0) {
      found.mainThread = ids[i];
      found.version = version;
      found.globalPointer = info.gpReg;
    }
    if (info.stackSize == 0x8000 && std::strcmp(info.name, "mix sound thread") == 0) found.soundThread = ids[i];
  }
  return found;
}

uint64_t MemoryFingerprint() {
  uint64_t hash = 14695981039346656037ull;
  const struct {
    uint32_t start, end;
  } regions[] = {{sim::kRamStart, sim::kRamEnd}, {sim::kVramStart, sim::kVramEnd}};
  for (const auto& r : regions) {
    const uint8_t* bytes = sim::MemoryAt(r.start, r.end - r.start);
    // One hash runs on through both regions; a region without host memory adds nothing.
    for (uint32_t i = 0; bytes != nullptr && i < r.end - r.start; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  }
  return hash;
}

std::string BuildName(const testing::TestParamInfo<int>& info) { return "Build" + std::to_string(info.param); }
