// ThreadManForKernel: creating and starting the plug-in's threads, the
// sleep and the exit (where control passes), the thread list, the 104-byte
// status records, suspend and resume.
#include <cstring>

#include "console/console_internal.h"
#include "console/emulated_cpu.h"
#include "console/lockstep.h"
#include "core/kernel.h"

namespace sim {
namespace {

// Kernel calls that take plug-in threads from creation to exit and let the plug-in list, query,
// suspend and resume threads. They work on the shared thread records without a lock of their own:
// CheckTurn comes first in each call, so one party at a time touches them. Creating fills a
// record, starting gives it a host thread, and the lockstep scheduler decides when that thread
// runs. Delay and exit pass control to that scheduler, while suspend and resume only set a flag it
// reads.
constexpr int kLowestPriority = 126;
constexpr int kMinimumStack = 0x200;
constexpr int kCurrentThread = 0;  // the id that means "the caller" in status reads

int32_t StatusBits(const ThreadRecord& t) {
  int32_t bits = PSP_THREAD_WAITING;  // a game thread, seen from the plug-in, waits for its next frame
  if (t.plugin) {
    switch (t.state) {
      case RunState::Dormant:
      case RunState::Ended:
        return PSP_THREAD_STOPPED;
      case RunState::Ready:
        // A thread's state stays Ready while it runs, so only the turn tells the running thread
        // from those queued.
        bits = HoldsTurn(&t) ? PSP_THREAD_RUNNING : PSP_THREAD_READY;
        break;
      case RunState::WaitingVblank:
      case RunState::Sleeping:
        bits = PSP_THREAD_WAITING;
        break;
    }
  }
  // A suspended thread keeps its waiting bit but loses running or ready: a suspended sleeper
  // reports both bits, a suspended ready thread only the suspend bit.
  if (t.suspended) bits = (bits & PSP_THREAD_WAITING) | PSP_THREAD_SUSPEND;
  return bits;
}

// The thread a suspend or resume may act on, or the error to return.
int SuspendTarget(int threadId, ThreadRecord** target) {
  ThreadRecord* t = FindThread(threadId);
  if (t == nullptr) return threadId == kCurrentThread ? kErrorIllegalThread : kErrorUnknownThread;
  // On the simulator's side there is no current plug-in thread, so this never matches there.
  if (t == CurrentPluginThread()) return kErrorIllegalThread;
  if (t->plugin && (t->state == RunState::Dormant || t->state == RunState::Ended)) return kErrorDormant;
  *target = t;
  return 0;
}

// A plug-in thread with either a host entry or a console entry address in
// a console module.
int CreateThread(const char* name, SceKernelThreadEntry entry, uint32_t entryAddress, const ConsoleModule* module,
                 int initPriority, int stackSize, uint32_t attr) {
  if (TakeInjectedFault(Injected::ThreadCreate)) return kInjectedError;
  if (name == nullptr) return kErrorIllegalArgument;
  if (entry == nullptr && entryAddress == 0) return kErrorIllegalEntry;
  if (initPriority < 1 || initPriority > kLowestPriority) return kErrorIllegalPriority;
  if (stackSize < kMinimumStack) return kErrorIllegalStackSize;
  ThreadRecord* t = NewThread(name, true);
  if (t == nullptr) return kErrorTooManyThreads;
  t->attributes = attr;
  t->stackSize = stackSize;
  t->priority = initPriority;
  t->entry = entry;
  t->entryAddress = entryAddress;
  t->module = module;
  return t->id;
}

}  // namespace

int CreateEmulatedThread(const char* name, uint32_t entryAddress, const ConsoleModule* module, int initPriority,
                         int stackSize, uint32_t attr) {
  CheckTurn("sceKernelCreateThread");
  return CreateThread(name, nullptr, entryAddress, module, initPriority, stackSize, attr);
}

}  // namespace sim

using sim::RunState;
using sim::ThreadRecord;

extern "C" int sceKernelCreateThread(const char* name, SceKernelThreadEntry entry, int initPriority, int stackSize,
                                     uint32_t attr, void* /*option*/) {
  sim::CheckTurn("sceKernelCreateThread");
  return sim::CreateThread(name, entry, 0, nullptr, initPriority, stackSize, attr);
}

extern "C" int sceKernelStartThread(int threadId, uint32_t argumentLength, void* argument) {
  sim::CheckTurn("sceKernelStartThread");
  ThreadRecord* t = sim::FindThread(threadId);
  if (t == nullptr) return sim::kErrorUnknownThread;
  if (!t->plugin || t->state != RunState::Dormant) return sim::kErrorNotDormant;
  // The console copies the argument block onto the new thread's stack.
  if (argument != nullptr && argumentLength > 0) {
    // The copy must be complete before the host thread starts, and it outlives the caller's
    // buffer. A null argument with length 16 reaches the entry as null with length 0.
    const uint8_t* bytes = static_cast<const uint8_t*>(argument);
    t->argument.assign(bytes, bytes + argumentLength);
  }
  // The new thread first waits for the turn, so the caller carries on until it blocks or ends.
  sim::StartHostThread(t);
  return 0;
}

extern "C" int sceKernelDelayThread(uint32_t microseconds) {
  sim::CheckTurn("sceKernelDelayThread");
  // Even a delay of 0 makes a plug-in thread give up the turn; on the simulator's side the call
  // advances the clock instead.
  sim::DelayCurrent(microseconds);
  return 0;
}

extern "C" int sceKernelExitDeleteThread(int status) {
  sim::CheckTurn("sceKernelExitDeleteThread");
  sim::ExitCurrentThread(status);
  return 0;  // only a thread on the emulated processor gets here; it stops at once
}

extern "C" int sceKernelGetThreadmanIdList(int type, int* readBuffer, int readBufferSize, int* idCount) {
  sim::CheckTurn("sceKernelGetThreadmanIdList");
  if (type != SCE_KERNEL_TMID_Thread) return sim::kErrorIllegalType;
  // A null buffer of size 0 is allowed and asks for the count alone.
  if (readBufferSize < 0 || (readBuffer == nullptr && readBufferSize > 0)) return sim::kErrorIllegalArgument;
  int listed = sim::ListedThreadCount();
  for (int i = 0; i < listed && i < readBufferSize; ++i) readBuffer[i] = sim::ListedThread(i)->id;
  if (idCount != nullptr) *idCount = listed;  // all of them, as the console counts, even past the buffer
  return 0;
}

extern "C" int sceKernelReferThreadStatus(int threadId, SceKernelThreadInfo* info) {
  sim::CheckTurn("sceKernelReferThreadStatus");
  if (sim::TakeInjectedFault(sim::Injected::ThreadStatus)) return sim::kInjectedError;
  // Id 0 from the simulator's side finds no current thread and ends as an unknown thread.
  const ThreadRecord* t = threadId == sim::kCurrentThread ? sim::CurrentPluginThread() : sim::FindThread(threadId);
  if (t == nullptr) return sim::kErrorUnknownThread;
  if (info == nullptr) return sim::kErrorIllegalArgument;
  // The caller must fill in size beforehand; the clearing below wipes it, hence the second
  // assignment.
  if (info->size != sizeof(SceKernelThreadInfo)) return sim::kErrorIllegalSize;
  std::memset(info, 0, sizeof *info);
  info->size = sizeof(SceKernelThreadInfo);
  std::memcpy(info->name, t->name, sizeof info->name);
  info->attr = t->attributes;
  info->status = sim::StatusBits(*t);
  info->entry = t->entryAddress;
  info->stackSize = t->stackSize;
  info->gpReg = t->globalPointer;
  info->initPriority = t->priority;
  info->currentPriority = t->priority;
  info->exitStatus = t->exitStatus;
  return 0;
}

extern "C" int sceKernelSuspendThread(int threadId) {
  sim::CheckTurn("sceKernelSuspendThread");
  if (sim::TakeInjectedFault(sim::Injected::SuspendResume)) return sim::kInjectedError;
  ThreadRecord* t = nullptr;
  if (int error = sim::SuspendTarget(threadId, &t)) return error;
  // Suspensions don't nest: a second one is refused, and one resume is enough.
  if (t->suspended) return sim::kErrorAlreadySuspended;
  // A wait under way still ends on time, but the scheduler passes the thread over until it is
  // resumed.
  t->suspended = true;
  return 0;
}

extern "C" int sceKernelResumeThread(int threadId) {
  sim::CheckTurn("sceKernelResumeThread");
  if (sim::TakeInjectedFault(sim::Injected::SuspendResume)) return sim::kInjectedError;
  ThreadRecord* t = nullptr;
  if (int error = sim::SuspendTarget(threadId, &t)) return error;
  if (!t->suspended) return sim::kErrorNotSuspended;
  t->suspended = false;
  return 0;
}
