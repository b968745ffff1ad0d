// A freshly booted console with the stand-in game loaded, in the build the
// test is parameterised with; its memory stick is a temporary folder.
#pragma once

#include <cstdint>
#include <string>

#include "booted_console.h"

struct SceKernelThreadInfo;

class GameTest : public BootedConsole<testing::TestWithParam<int>> {
 protected:
  void SetUp() override;

  int Build() const { return GetParam(); }
  // Runs the frames the game needs until its player exists.
  void BootUntilPlayer();
  // A fresh console on the same stick with the game in `build`.
  void Reboot(int build);

  std::string stick;
};

// The presence test as the plug-in makes it, with the kernel's own calls:
// the main thread by name, attributes, entry address and stack size, the
// sound thread by name, attributes and stack size.
struct GameThreads {
  int mainThread = 0;
  int soundThread = 0;
  int version = 0;             // 1 or 2 from the main thread's entry address
  uint32_t globalPointer = 0;  // the main thread's
};
GameThreads LookForGameThreads();
bool ReadThread(int id, SceKernelThreadInfo* info);

// FNV-1a over the console's main RAM and VRAM: equal for equal memory.
uint64_t MemoryFingerprint();

std::string BuildName(const testing::TestParamInfo<int>& info);
