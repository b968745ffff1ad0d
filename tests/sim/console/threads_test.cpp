// The kernel thread list, status records, suspend and resume, thread ends
// and the shutdown of threads that are still blocked.
#include <cstring>
#include <vector>

#include "console_fixture.h"
#include "core/kernel.h"

namespace {

// Calls the simulated console's kernel both from the test body, as an outside caller, and from
// small thread entries that the tests create. Game threads are records added through
// sim::AddGameThread, while plug-in threads run real code and get their turns as sim::RunFrames
// advances. The entries report back through file-level globals, so a test resets the ones it reads
// before it starts a thread. The last test shuts the console down itself and boots it again with
// the fixture's memory stick.
constexpr uint32_t kGameAttributes = 0x800040FF;

// The status test reads these values back (entry 0x08936880, stack 0x20000, gp 0x08A5F330), so a
// change here needs the same change there.
sim::GameThreadSpec MainSpec() { return {"threadmain", kGameAttributes, 0x08936880, 0x20000, 0x08A5F330, 32}; }

std::vector<int> ThreadIds() {
  int ids[200];
  int count = -1;
  EXPECT_EQ(sceKernelGetThreadmanIdList(SCE_KERNEL_TMID_Thread, ids, 200, &count), 0);
  // The kernel reports how many threads exist, which can be more than the 200 ids it had room for,
  // so the copy is clamped to the buffer.
  return std::vector<int>(ids, ids + (count < 200 ? count : 200));
}

int32_t StatusOf(int id) {
  SceKernelThreadInfo info;
  // The size has to be set before the call, because the kernel refuses a record whose size does
  // not match.
  info.size = sizeof info;
  EXPECT_EQ(sceKernelReferThreadStatus(id, &info), 0);
  return info.status;
}

int gTicks;
// Counts only after a wait returns, so gTicks is the number of blanks the thread got past. The
// loop has no exit of its own, and the thread lives until the console ends it.
int Ticker(uint32_t, void*) {
  for (;;) {
    sceDisplayWaitVblankStart();
    ++gTicks;
  }
}

using ThreadsTest = ConsoleTest;

TEST_F(ThreadsTest, StatusRecordDescribesAGameThread) {
  int main = sim::AddGameThread(MainSpec());
  int sound = sim::AddGameThread({"mix sound thread", kGameAttributes, 0x08800100, 0x8000, 0x08A5F330, 16});
  EXPECT_EQ(ThreadIds(), (std::vector<int>{main, sound}));

  SceKernelThreadInfo info;
  // The fill makes a field that the kernel leaves unwritten show up as garbage instead of a
  // plausible zero.
  std::memset(&info, 0xEE, sizeof info);
  info.size = sizeof info;
  ASSERT_EQ(sceKernelReferThreadStatus(main, &info), 0);
  EXPECT_EQ(info.size, 104u);
  EXPECT_STREQ(info.name, "threadmain");
  EXPECT_EQ(info.attr, kGameAttributes);
  EXPECT_EQ(info.entry, 0x08936880u);
  EXPECT_EQ(info.stackSize, 0x20000);
  EXPECT_EQ(info.gpReg, 0x08A5F330u);
  EXPECT_EQ(info.status & PSP_THREAD_SUSPEND, 0);

  info.size = 100;  // a caller that forgot to set the size gets nothing
  EXPECT_LT(sceKernelReferThreadStatus(main, &info), 0);
  sim::RemoveGameThread(main);
  // The right size goes back in first, so that the failure below can only come from the removed
  // thread.
  info.size = sizeof info;
  EXPECT_LT(sceKernelReferThreadStatus(main, &info), 0);
  EXPECT_EQ(ThreadIds(), (std::vector<int>{sound}));
}

TEST_F(ThreadsTest, IdListCountsEveryThreadEvenPastTheBuffer) {
  for (int i = 0; i < 5; ++i) sim::AddGameThread(MainSpec());
  int ids[3] = {0, 0, 0};
  int count = 0;
  ASSERT_EQ(sceKernelGetThreadmanIdList(SCE_KERNEL_TMID_Thread, ids, 3, &count), 0);
  EXPECT_EQ(count, 5);
  // A non-zero last slot shows that the buffer was filled to its end, while the count of 5 still
  // tells the caller that two ids did not fit.
  EXPECT_NE(ids[2], 0);
}

TEST_F(ThreadsTest, SuspendedGameMainThreadStopsTheGameFrameUntilResumed) {
  // Static, so that the lambda can use it without a capture; it outlives the test body, hence the
  // reset below.
  static int frames;
  frames = 0;
  sim::SetGameFrame([] { ++frames; });
  int main = sim::AddGameThread(MainSpec());
  sim::SetGameMainThread(main);
  sim::RunFrames(2);
  ASSERT_EQ(sceKernelSuspendThread(main), 0);
  EXPECT_NE(StatusOf(main) & PSP_THREAD_SUSPEND, 0);
  EXPECT_TRUE(sim::ThreadSuspended(main));
  // The three frames pass on the console but not in the game: two before the suspension and one
  // after the resume make three game frames.
  sim::RunFrames(3);
  EXPECT_EQ(frames, 2);
  EXPECT_LT(sceKernelSuspendThread(main), 0);  // already suspended
  ASSERT_EQ(sceKernelResumeThread(main), 0);
  EXPECT_EQ(StatusOf(main) & PSP_THREAD_SUSPEND, 0);
  sim::RunFrames(1);
  EXPECT_EQ(frames, 3);
  EXPECT_LT(sceKernelResumeThread(main), 0);  // not suspended
}

TEST_F(ThreadsTest, SuspendedPluginThreadMissesFramesAndRunsAgainWhenResumed) {
  gTicks = 0;
  int id = sceKernelCreateThread("ticker", Ticker, 24, 0x4000, 0, nullptr);
  ASSERT_EQ(sceKernelStartThread(id, 0, nullptr), 0);
  sim::RunFrames(2);
  EXPECT_EQ(gTicks, 2);
  ASSERT_EQ(sceKernelSuspendThread(id), 0);
  // Suspension is added to the wait the thread was already in, so both bits are set, and resuming
  // takes away only the one.
  EXPECT_EQ(StatusOf(id), PSP_THREAD_WAITING | PSP_THREAD_SUSPEND);
  sim::RunFrames(3);
  EXPECT_EQ(gTicks, 2);
  ASSERT_EQ(sceKernelResumeThread(id), 0);
  sim::RunFrames(1);  // the wait that ended while suspended returns, then the next blank's
  EXPECT_EQ(gTicks, 4);
  EXPECT_EQ(StatusOf(id), PSP_THREAD_WAITING);
}

int gStatusSeenBySelf;
// Hands the result of the refused suspend back as its exit status, which is how the test can see a
// negative value from outside the thread.
int SelfInspector(uint32_t, void* ownId) {
  SceKernelThreadInfo info;
  info.size = sizeof info;
  sceKernelReferThreadStatus(0, &info);  // 0: the calling thread
  gStatusSeenBySelf = info.status;
  return sceKernelSuspendThread(*static_cast<int*>(ownId));
}

TEST_F(ThreadsTest, ThreadSeesItselfRunningAndCannotSuspendItself) {
  gStatusSeenBySelf = 0;
  int id = sceKernelCreateThread("self", SelfInspector, 24, 0x4000, 0, nullptr);
  // The argument is the id itself, so the entry can name its own thread by its real number as well
  // as by 0.
  ASSERT_EQ(sceKernelStartThread(id, sizeof id, &id), 0);
  sim::RunFrames(1);
  EXPECT_EQ(gStatusSeenBySelf, PSP_THREAD_RUNNING);
  SceKernelThreadInfo info;
  info.size = sizeof info;
  ASSERT_EQ(sceKernelReferThreadStatus(id, &info), 0);  // returned from its entry: stopped, still listed
  EXPECT_EQ(info.status, PSP_THREAD_STOPPED);
  EXPECT_LT(info.exitStatus, 0);
  EXPECT_FALSE(sim::ThreadAlive(id));
}

int ArgumentSum(uint32_t length, void* argument) {
  int sum = 0;
  for (uint32_t i = 0; i < length; ++i) sum += static_cast<uint8_t*>(argument)[i];
  // This call ends the thread and deletes it in one step, so the return below is not reached.
  sceKernelExitDeleteThread(sum);
  return -1;
}

TEST_F(ThreadsTest, ThreadGetsACopyOfItsArgumentAndExitDeleteRemovesIt) {
  uint8_t argument[3] = {1, 2, 3};
  int id = sceKernelCreateThread("args", ArgumentSum, 24, 0x4000, 0, nullptr);
  ASSERT_EQ(sceKernelStartThread(id, sizeof argument, argument), 0);
  argument[0] = 100;  // the thread has its own copy
  // Started but without a turn yet, the thread already counts as alive; the one frame below lets
  // it run to its end.
  EXPECT_EQ(sim::PluginThreadCount(), 1);
  EXPECT_TRUE(sim::ThreadAlive(id));
  sim::RunFrames(1);
  EXPECT_EQ(sim::PluginThreadCount(), 0);
  EXPECT_FALSE(sim::ThreadAlive(id));
  // A deleted thread leaves the list, unlike one that returns from its entry, which stays listed
  // as stopped.
  EXPECT_EQ(ThreadIds(), std::vector<int>{});
  EXPECT_LT(sceKernelStartThread(id, 0, nullptr), 0);
}

TEST_F(ThreadsTest, CreationIsCheckedAndAThreadStartsOnce) {
  struct Case {
    const char* name;
    SceKernelThreadEntry entry;
    int priority, stack;
  };
  // Each row spoils one argument and keeps the others valid: no name, no entry, priority 0, stack
  // 0.
  for (const Case& c : {Case{nullptr, Ticker, 24, 0x4000}, Case{"t", nullptr, 24, 0x4000}, Case{"t", Ticker, 0, 0x4000},
                        Case{"t", Ticker, 24, 0}})
    EXPECT_LT(sceKernelCreateThread(c.name, c.entry, c.priority, c.stack, 0, nullptr), 0);
  int id = sceKernelCreateThread("t", Ticker, 24, 0x4000, 0, nullptr);
  EXPECT_EQ(StatusOf(id), PSP_THREAD_STOPPED);  // dormant until started
  EXPECT_LT(sceKernelSuspendThread(id), 0);
  ASSERT_EQ(sceKernelStartThread(id, 0, nullptr), 0);
  EXPECT_LT(sceKernelStartThread(id, 0, nullptr), 0);
}

bool gRanPastTheWait;
int gEntered;

int WaitsForBlanks(uint32_t, void*) {
  ++gEntered;
  // The loop ends only if the wait returns an error, so the flag below tells a failed wait from an
  // unwound one.
  while (sceDisplayWaitVblankStart() == 0) {
  }
  gRanPastTheWait = true;
  return 0;
}

int SleepsLong(uint32_t, void*) {
  ++gEntered;
  // The longest delay that fits the argument, about 71 minutes in microseconds, so the few frames
  // of the test cannot end it.
  sceKernelDelayThread(0xFFFFFFFFu);
  gRanPastTheWait = true;
  return 0;
}

TEST_F(ThreadsTest, ShutdownEndsThreadsBlockedSuspendedAndNeverRun) {
  gRanPastTheWait = false;
  gEntered = 0;
  int sleeper = sceKernelCreateThread("sleeper", SleepsLong, 24, 0x4000, 0, nullptr);
  int waiter = sceKernelCreateThread("waiter", WaitsForBlanks, 24, 0x4000, 0, nullptr);
  int suspended = sceKernelCreateThread("suspended", WaitsForBlanks, 24, 0x4000, 0, nullptr);
  ASSERT_EQ(sceKernelStartThread(sleeper, 0, nullptr), 0);
  ASSERT_EQ(sceKernelStartThread(waiter, 0, nullptr), 0);
  ASSERT_EQ(sceKernelStartThread(suspended, 0, nullptr), 0);
  sim::RunFrames(1);
  // By now the thread is inside its wait. The next frame's blank ends that wait while the thread
  // is suspended, so shutdown meets a thread with a finished wait it has not returned from.
  ASSERT_EQ(sceKernelSuspendThread(suspended), 0);
  sim::RunFrames(1);
  // Started after the last frame, so it is ready but has had no turn; the next one is not even
  // started. Both belong to the 5 plug-in threads but not to the 3 that entered.
  int neverRun = sceKernelCreateThread("never run", WaitsForBlanks, 24, 0x4000, 0, nullptr);
  ASSERT_EQ(sceKernelStartThread(neverRun, 0, nullptr), 0);
  sceKernelCreateThread("never started", WaitsForBlanks, 24, 0x4000, 0, nullptr);
  EXPECT_EQ(sim::PluginThreadCount(), 5);
  EXPECT_EQ(gEntered, 3);

  sim::Shutdown();
  EXPECT_FALSE(gRanPastTheWait) << "a blocked call was made to return instead of unwinding";
  EXPECT_EQ(gEntered, 3) << "a thread that never had a turn does not start at shutdown";

  // The next boot is a fresh console again.
  sim::BootOptions options;
  options.memoryStick = stick.c_str();
  ASSERT_TRUE(sim::Boot(options));
  EXPECT_EQ(sim::PluginThreadCount(), 0);
  EXPECT_EQ(ThreadIds(), std::vector<int>{});
  EXPECT_EQ(sim::FrameCount(), 0u);
}

}  // namespace
