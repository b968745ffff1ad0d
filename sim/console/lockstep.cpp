// The virtual clock and the lockstep scheduler.
//
// Exactly one party runs at a time: the simulator's side (the caller of
// RunFrames, which also runs the game frame) or one plug-in thread. The
// turn is an id guarded by one mutex; a party runs only while it holds the
// turn and hands it back only in the vertical-blank wait, the sleep or its
// end. The scheduler always takes the turn back between two plug-in
// threads, so the order of events depends on virtual time and the thread
// list alone, never on the host's timing: every run is repeatable.
//
// Order of events while the clock advances: wake-ups and blanks in time
// order; at a blank, the pad is latched and the game frame runs first, then
// the threads whose wait ended (blank waiters and sleepers due at that
// instant) run in thread-list order until every one has blocked again.
#include "console/lockstep.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "console/console_internal.h"
#include "console/emulated_cpu.h"

namespace sim {
namespace {

constexpr int kSimulatorSide = 0;  // the turn of the simulator's side; plug-in threads use their ids
constexpr uint64_t kNever = ~uint64_t{0};

struct Clock {
  uint64_t now = 0;     // virtual microseconds since boot
  uint64_t frames = 0;  // vertical blanks so far
  bool advancing = false;  // inside RunFrames or a blocking call made on the simulator's side
  GameFrameFn gameFrame = nullptr;
};
Clock gClock;

struct Turn {
  std::mutex lock;
  std::condition_variable changed;
  std::atomic<int> holder{kSimulatorSide};
};
Turn gTurn;

thread_local ThreadRecord* tSelf = nullptr;  // the plug-in thread this host thread is, if any

// Blank n falls at n / 59.94 s, rounded down to the microsecond.
uint64_t VblankTime(uint64_t frame) { return frame * 100000000u / 5994u; }

// Simulator's side: gives the turn to t and waits until it comes back.
void HandOver(ThreadRecord* t) {
  std::unique_lock<std::mutex> lock(gTurn.lock);
  gTurn.holder = t->id;
  gTurn.changed.notify_all();
  gTurn.changed.wait(lock, [] { return gTurn.holder == kSimulatorSide; });
}

// Plug-in side: records why t stops, hands the turn back and waits for the
// next one. At shutdown a host thread unwinds to its trampoline from here;
// the lock is released first, so no host object is skipped by the jump. A
// thread on the emulated processor returns instead (StopRequested).
void Block(ThreadRecord* t, RunState state, uint64_t wakeAt) {
  bool terminate;
  {
    std::unique_lock<std::mutex> lock(gTurn.lock);
    t->state = state;
    t->wakeAt = wakeAt;
    gTurn.holder = kSimulatorSide;
    gTurn.changed.notify_all();
    gTurn.changed.wait(lock, [t] { return gTurn.holder == t->id; });
    terminate = t->terminate;
  }
  if (terminate && t->module == nullptr) std::longjmp(t->unwind, 1);
}

// The trampoline's landing point: an exit or a shutdown jumps back here.
void RunEntry(ThreadRecord* t) {
  if (t->module != nullptr) {
    t->exitStatus = RunEmulatedThread(t);
    return;
  }
  if (setjmp(t->unwind) != 0) return;
  void* argument = t->argument.empty() ? nullptr : t->argument.data();
  t->exitStatus = t->entry(static_cast<uint32_t>(t->argument.size()), argument);
}

// The trampoline every plug-in thread runs on its host thread.
void PluginThreadBody(ThreadRecord* t) {
  tSelf = t;
  {
    std::unique_lock<std::mutex> lock(gTurn.lock);
    gTurn.changed.wait(lock, [t] { return gTurn.holder == t->id; });
  }
  if (!t->terminate) RunEntry(t);
  std::lock_guard<std::mutex> lock(gTurn.lock);
  t->state = RunState::Ended;
  gTurn.holder = kSimulatorSide;
  gTurn.changed.notify_all();
}

ThreadRecord* NextReadyThread() {
  for (int i = 0; i < ListedThreadCount(); ++i) {
    ThreadRecord* t = ListedThread(i);
    if (t->plugin && t->state == RunState::Ready && !t->suspended) return t;
  }
  return nullptr;
}

// Lets the ready plug-in threads run, one at a time in list order, until
// every one has blocked or ended (or the console faulted).
void RunReadyThreads() {
  while (!Faulted()) {
    ThreadRecord* t = NextReadyThread();
    if (t == nullptr) return;
    HandOver(t);
    if (t->state != RunState::Ended) continue;
    t->host.join();
    if (t->deleted) {
      UnlistThread(t);
      FreeThread(t);
    }
  }
}

uint64_t NextWakeUp() {
  uint64_t next = kNever;
  for (int i = 0; i < ListedThreadCount(); ++i) {
    const ThreadRecord* t = ListedThread(i);
    if (t->plugin && t->state == RunState::Sleeping) next = std::min(next, t->wakeAt);
  }
  return next;
}

// Ends the waits that the present instant satisfies. A suspended thread's
// wait ends too; it runs once resumed.
void EndWaits(bool vblank) {
  for (int i = 0; i < ListedThreadCount(); ++i) {
    ThreadRecord* t = ListedThread(i);
    if (!t->plugin) continue;
    if ((vblank && t->state == RunState::WaitingVblank) ||
        (t->state == RunState::Sleeping && t->wakeAt <= gClock.now))
      t->state = RunState::Ready;
  }
}

void RequireSimulatorSide(const char* call) {
  CheckTurn(call);
  if (tSelf != nullptr) ConsoleBug(call, "called on a plug-in thread");
  if (gClock.advancing) ConsoleBug(call, "called inside the game frame");
}

// Simulator's side: runs every event up to virtual time `until` in order.
void AdvanceTo(uint64_t until) {
  gClock.advancing = true;
  RunReadyThreads();  // threads started since the last advance
  while (!Faulted()) {
    uint64_t blank = VblankTime(gClock.frames + 1);
    uint64_t next = std::min(blank, NextWakeUp());
    if (next > until) break;
    gClock.now = next;
    bool isBlank = next == blank;
    if (isBlank) {
      ++gClock.frames;
      LatchPad(gClock.now);
      if (gClock.gameFrame != nullptr && !ThreadSuspended(GameMainThread())) gClock.gameFrame();
      if (Faulted()) break;
    }
    EndWaits(isBlank);
    RunReadyThreads();
  }
  if (!Faulted()) gClock.now = std::max(gClock.now, until);
  gClock.advancing = false;
}

// A blocking call on the simulator's side after a fault would wait forever
// for a clock that no longer runs: the test that made it has failed.
void AdvanceOnSimulatorSide(const char* call, uint64_t until) {
  RequireSimulatorSide(call);
  if (Faulted()) ConsoleBug(call, FaultReport());
  AdvanceTo(until);
  if (Faulted()) ConsoleBug(call, FaultReport());
}

}  // namespace

[[noreturn]] void ConsoleBug(const char* call, const char* what) {
  std::fprintf(stderr, "simulated console: %s: %s\n", call, what);
  std::abort();
}

void CheckTurn(const char* call) {
  if (!Booted()) ConsoleBug(call, "called while no console is booted");
  int caller = tSelf != nullptr ? tSelf->id : kSimulatorSide;
  if (gTurn.holder != caller) ConsoleBug(call, "called by a thread that does not hold the turn");
}

void ResetClock() {
  gClock = Clock{};
  gTurn.holder = kSimulatorSide;
}

uint64_t NowMicros() { return gClock.now; }
uint64_t FrameCount() { return gClock.frames; }
void SetGameFrame(GameFrameFn frame) { gClock.gameFrame = frame; }

void RunFrames(int frames) {
  RequireSimulatorSide("RunFrames");
  for (int i = 0; i < frames && !Faulted(); ++i) AdvanceTo(VblankTime(gClock.frames + 1));
}

void WaitForVblank() {
  if (ThreadRecord* t = tSelf) return Block(t, RunState::WaitingVblank, 0);
  AdvanceOnSimulatorSide("sceDisplayWaitVblankStart", VblankTime(gClock.frames + 1));
}

void DelayCurrent(uint32_t microseconds) {
  uint64_t wakeAt = gClock.now + microseconds;
  if (ThreadRecord* t = tSelf) return Block(t, RunState::Sleeping, wakeAt);
  AdvanceOnSimulatorSide("sceKernelDelayThread", wakeAt);
}

void ExitCurrentThread(int status) {
  ThreadRecord* t = tSelf;
  if (t == nullptr) ConsoleBug("sceKernelExitDeleteThread", "called outside a plug-in thread");
  t->exitStatus = status;
  t->deleted = true;
  if (t->module == nullptr) std::longjmp(t->unwind, 1);
  t->exited = true;
}

bool StopRequested(const ThreadRecord* t) { return t->exited || t->terminate; }

void StartHostThread(ThreadRecord* t) {
  t->state = RunState::Ready;
  t->host = std::thread(PluginThreadBody, t);
}

ThreadRecord* CurrentPluginThread() { return tSelf; }
bool HoldsTurn(const ThreadRecord* t) { return gTurn.holder == t->id; }

void EndPluginThreads() {
  if (tSelf != nullptr) ConsoleBug("Shutdown", "called on a plug-in thread");
  if (gClock.advancing) ConsoleBug("Shutdown", "called inside the game frame");
  for (int slot = 0; slot < kMaxThreads; ++slot) {
    ThreadRecord* t = ThreadSlot(slot);
    if (!t->host.joinable()) continue;
    if (t->state != RunState::Ended) {
      t->terminate = true;
      HandOver(t);
    }
    t->host.join();
  }
}

}  // namespace sim
