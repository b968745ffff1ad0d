// The virtual clock and the lockstep between the game frame and the
// plug-in's threads, through the kernel calls as the plug-in makes them.
#include <string>
#include <thread>
#include <vector>

#include "console_fixture.h"
#include "core/kernel.h"

namespace {

// Blank n at n / 59.94 s, in whole microseconds.
constexpr uint64_t BlankAt(uint64_t n) { return n * 100000000 / 5994; }

struct Event {
  int call;  // which RunFrames(1) call it happened in
  uint64_t frame;
  uint64_t now;
  std::string what;
  bool operator==(const Event&) const = default;
};
std::vector<Event> gTrace;
int gCall;

void Record(const std::string& what) { gTrace.push_back({gCall, sim::FrameCount(), sim::NowMicros(), what}); }

void GameFrame() { Record("game"); }

int LockstepWorker(uint32_t, void*) {
  for (int i = 0; i < 3; ++i) {
    sceDisplayWaitVblankStart();
    Record("blank");
  }
  sceKernelDelayThread(5000);
  Record("slept 5000");
  sceKernelDelayThread(40000);  // over two blanks, waking between them
  Record("slept 40000");
  sceDisplayWaitVblankStart();
  Record("blank");
  sceKernelExitDeleteThread(0);
  return 0;
}

// Boots a console, runs the worker beside the game frame one frame at a
// time and returns what happened when.
std::vector<Event> RunWorker(const char* stick) {
  sim::BootOptions options;
  options.memoryStick = stick;
  EXPECT_TRUE(sim::Boot(options));
  gTrace.clear();
  gCall = 0;
  sim::SetGameFrame(GameFrame);
  int id = sceKernelCreateThread("worker", LockstepWorker, 24, 0x4000, 0, nullptr);
  EXPECT_GE(id, 0);
  EXPECT_EQ(sceKernelStartThread(id, 0, nullptr), 0);
  for (gCall = 1; gCall <= 7; ++gCall) sim::RunFrames(1);
  EXPECT_EQ(sim::PluginThreadCount(), 0);
  EXPECT_FALSE(sim::Faulted()) << sim::FaultReport();
  return gTrace;
}

using LockstepTest = ConsoleTest;

TEST_F(LockstepTest, WorkerAdvancesInExactLockstepWithTheFrames) {
  const std::vector<Event> expected = {
      {1, 1, BlankAt(1), "game"},         {1, 1, BlankAt(1), "blank"},
      {2, 2, BlankAt(2), "game"},         {2, 2, BlankAt(2), "blank"},
      {3, 3, BlankAt(3), "game"},         {3, 3, BlankAt(3), "blank"},
      {4, 3, BlankAt(3) + 5000, "slept 5000"},
      {4, 4, BlankAt(4), "game"},
      {5, 5, BlankAt(5), "game"},
      {6, 5, BlankAt(3) + 45000, "slept 40000"},
      {6, 6, BlankAt(6), "game"},         {6, 6, BlankAt(6), "blank"},
      {7, 7, BlankAt(7), "game"},
  };
  std::vector<Event> first = RunWorker(stick.c_str());
  EXPECT_EQ(first, expected);
  EXPECT_EQ(RunWorker(stick.c_str()), first);
}

std::vector<std::string> gOrder;

int BlankWaiterA(uint32_t, void*) {
  for (;;) {
    sceDisplayWaitVblankStart();
    gOrder.push_back("A" + std::to_string(sim::FrameCount()));
  }
}

int SleeperB(uint32_t, void*) {
  for (;;) {
    sceKernelDelayThread(16683);
    gOrder.push_back("B" + std::to_string(sim::FrameCount()));
  }
}

TEST_F(LockstepTest, ThreadsWakingAtTheSameInstantRunInListOrderAfterTheGame) {
  gOrder.clear();
  sim::SetGameFrame([] { gOrder.push_back("game" + std::to_string(sim::FrameCount())); });
  int a = sceKernelCreateThread("a", BlankWaiterA, 24, 0x4000, 0, nullptr);
  int b = sceKernelCreateThread("b", SleeperB, 24, 0x4000, 0, nullptr);
  ASSERT_EQ(sceKernelStartThread(b, 0, nullptr), 0);
  ASSERT_EQ(sceKernelStartThread(a, 0, nullptr), 0);
  sim::RunFrames(3);
  // B's sleeps of 16683 us end exactly on blanks 1 and 2, then one
  // microsecond before blank 3 (50050).
  EXPECT_EQ(gOrder, (std::vector<std::string>{"game1", "A1", "B1", "game2", "A2", "B2", "B2", "game3", "A3"}));
}

SceCtrlData seen;
uint32_t gameSaw;

int PadReader(uint32_t, void*) {
  sceCtrlSetSamplingCycle(0);
  sceCtrlSetSamplingMode(1);
  for (;;) {
    sceDisplayWaitVblankStart();
    sceCtrlPeekBufferPositive(&seen, 1);
  }
}

TEST_F(LockstepTest, PadSampleIsLatchedAtTheBlankWithItsTimeStamp) {
  seen = SceCtrlData{};
  sim::SetGameFrame([] { gameSaw = sim::PadButtons(); });
  int id = sceKernelCreateThread("pad", PadReader, 24, 0x4000, 0, nullptr);
  ASSERT_EQ(sceKernelStartThread(id, 0, nullptr), 0);

  sim::SetPad(PSP_CTRL_CROSS, 200, 10);
  sim::RunFrames(1);
  EXPECT_EQ(seen.Buttons, static_cast<uint32_t>(PSP_CTRL_CROSS));
  EXPECT_EQ(seen.TimeStamp, BlankAt(1));
  EXPECT_EQ(seen.Lx, 200);
  EXPECT_EQ(seen.Ly, 10);
  EXPECT_EQ(gameSaw, static_cast<uint32_t>(PSP_CTRL_CROSS));

  sim::SetPad(PSP_CTRL_LTRIGGER | PSP_CTRL_UP);  // not reported before the next blank
  EXPECT_EQ(sim::PadButtons(), static_cast<uint32_t>(PSP_CTRL_CROSS));
  sim::RunFrames(1);
  EXPECT_EQ(seen.Buttons, static_cast<uint32_t>(PSP_CTRL_LTRIGGER | PSP_CTRL_UP));
  EXPECT_EQ(seen.TimeStamp, BlankAt(2));
  EXPECT_EQ(seen.Lx, 128);
}

TEST_F(LockstepTest, StickReadsAtRestUntilAnalogSamplingIsOn) {
  sim::SetPad(0, 255, 0);
  sim::RunFrames(1);
  SceCtrlData pad;
  ASSERT_EQ(sceCtrlPeekBufferPositive(&pad, 1), 1);
  EXPECT_EQ(pad.Lx, 128);
  EXPECT_EQ(pad.Ly, 128);
  sceCtrlSetSamplingMode(1);
  ASSERT_EQ(sceCtrlPeekBufferPositive(&pad, 1), 1);
  EXPECT_EQ(pad.Lx, 255);
  EXPECT_EQ(pad.Ly, 0);
}

// Plug-in code called straight from the test's own thread: its waits run
// the console as RunFrames would.
TEST_F(LockstepTest, BlockingCallsOnTheTestsThreadAdvanceTheConsole) {
  static int gameFrames;
  gameFrames = 0;
  sim::SetGameFrame([] { ++gameFrames; });
  EXPECT_EQ(sceDisplayWaitVblankStart(), 0);
  EXPECT_EQ(sim::NowMicros(), BlankAt(1));
  EXPECT_EQ(sceKernelDelayThread(40000), 0);
  EXPECT_EQ(sim::NowMicros(), BlankAt(1) + 40000);
  EXPECT_EQ(sim::FrameCount(), 3u);
  EXPECT_EQ(gameFrames, 3);
}

TEST_F(LockstepTest, AFaultStopsTheFramesEarly) {
  sim::SetGameFrame([] {
    if (sim::FrameCount() == 3) sim::Poke32(0x0A000000, 1);
  });
  sim::RunFrames(10);
  EXPECT_EQ(sim::FrameCount(), 3u);
  EXPECT_TRUE(sim::Faulted());
}

// The death test forks as the test stands (the default style), so the
// child uses this test's stick, which TearDown removes; a child started
// afresh would make a stick of its own and die before removing it.
TEST_F(LockstepTest, KernelCallOutOfTurnAborts) {
  EXPECT_DEATH(
      {
        int id = sceKernelCreateThread(
            "rogue",
            [](uint32_t, void*) {
              // A host thread of the plug-in's own, calling while the plug-in holds the turn.
              std::thread([] { sceKernelDelayThread(1); }).join();
              return 0;
            },
            24, 0x4000, 0, nullptr);
        sceKernelStartThread(id, 0, nullptr);
        sim::RunFrames(1);
      },
      "does not hold the turn");
}

}  // namespace
