// The kernel's thread list: the game's threads (records only; they run
// inside the game frame) and the plug-in's threads (real host threads run
// in lockstep by lockstep.cpp). Listed in creation order.
#pragma once

#include <csetjmp>
#include <cstdint>
#include <thread>
#include <vector>

#include "core/kernel.h"

namespace sim {

struct ConsoleModule;

// Where a plug-in thread stands between its turns.
enum class RunState {
  Dormant,        // created, not started
  Ready,          // may run (or runs: it holds the turn)
  WaitingVblank,  // in sceDisplayWaitVblankStart
  Sleeping,       // in sceKernelDelayThread until wakeAt
  Ended,          // returned from its entry or exited
};

struct ThreadRecord {
  bool used = false;
  bool listed = false;  // in the kernel's thread list
  bool plugin = false;  // a host thread run in lockstep; else a game thread's record
  int id = 0;
  char name[32] = {};
  uint32_t attributes = 0;
  uint32_t entryAddress = 0;  // console code address (0 for host plug-in threads: their entry is host code)
  int32_t stackSize = 0;
  uint32_t globalPointer = 0;
  int32_t priority = 0;
  bool suspended = false;
  // Plug-in threads only.
  RunState state = RunState::Dormant;
  uint64_t wakeAt = 0;       // virtual microseconds, while Sleeping
  int exitStatus = 0;
  bool terminate = false;    // the console shuts down: unwind at the next turn
  bool deleted = false;      // ended by sceKernelExitDeleteThread
  SceKernelThreadEntry entry = nullptr;  // host plug-in threads
  // A thread of a console module runs its entryAddress on the emulated
  // processor; it never unwinds: an exit or a shutdown stops the emulation.
  const ConsoleModule* module = nullptr;
  bool exited = false;  // sceKernelExitDeleteThread was called on the emulated processor
  std::vector<uint8_t> argument;  // the start argument, copied as the console copies it
  std::thread host;
  std::jmp_buf unwind = {};  // the trampoline, where an exit or shutdown unwinds to
};

constexpr int kMaxThreads = 256;

// A fresh record with a new id, listed last; null when the table is full.
ThreadRecord* NewThread(const char* name, bool plugin);
ThreadRecord* FindThread(int id);  // listed threads only
void UnlistThread(ThreadRecord* t);
void FreeThread(ThreadRecord* t);  // unlisted, host thread joined
int ListedThreadCount();
ThreadRecord* ListedThread(int index);
ThreadRecord* ThreadSlot(int slot);  // every slot, listed or not, 0..kMaxThreads-1
int GameMainThread();

}  // namespace sim
