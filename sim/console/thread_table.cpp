// The kernel's thread list and the game's thread records.
#include "console/thread_table.h"

#include <cstdio>

#include "console/console_internal.h"

namespace sim {
namespace {

// Ids are never reused within one boot, so a stale id finds nothing.
constexpr int kFirstThreadId = 0x04010001;
// Spaced so that the first thread gets 0x04010001 and the next 0x04010011.
constexpr int kThreadIdStep = 0x10;

// A record stays in its slot for its whole life and only the order array is compacted, so
// ThreadRecord pointers hold until the slot is freed. Only the first `listed` entries of the order
// array mean anything.
struct ThreadTable {
  ThreadRecord slots[kMaxThreads];
  int order[kMaxThreads] = {};  // slot numbers of the listed threads, in creation order
  int listed = 0;
  int nextId = kFirstThreadId;
  int mainThread = 0;  // the game frame is skipped while it is suspended
};
ThreadTable gThreads;

}  // namespace

// Ids start over here, so an id kept from before the reset can match a new thread.
void ResetThreadTable() {
  for (ThreadRecord& t : gThreads.slots) t = ThreadRecord{};
  gThreads.listed = 0;
  gThreads.nextId = kFirstThreadId;
  gThreads.mainThread = 0;
}

// Takes the lowest unused slot. Slots can run out before the list is full, because UnlistThread
// leaves a record in use until FreeThread. Names longer than 31 characters are cut.
ThreadRecord* NewThread(const char* name, bool plugin) {
  if (gThreads.listed == kMaxThreads) return nullptr;
  for (int slot = 0; slot < kMaxThreads; ++slot) {
    ThreadRecord& t = gThreads.slots[slot];
    if (t.used) continue;
    t = ThreadRecord{};
    t.used = true;
    t.listed = true;
    t.plugin = plugin;
    t.id = gThreads.nextId;
    gThreads.nextId += kThreadIdStep;
    std::snprintf(t.name, sizeof t.name, "%s", name);
    gThreads.order[gThreads.listed++] = slot;
    return &t;
  }
  return nullptr;
}

ThreadRecord* FindThread(int id) {
  for (int i = 0; i < gThreads.listed; ++i) {
    ThreadRecord* t = &gThreads.slots[gThreads.order[i]];
    if (t->id == id) return t;
  }
  return nullptr;
}

// Closes the gap in place, which keeps creation order: order {0, 1, 2} without slot 1 becomes {0,
// 2}.
void UnlistThread(ThreadRecord* t) {
  int slot = static_cast<int>(t - gThreads.slots);
  int kept = 0;
  for (int i = 0; i < gThreads.listed; ++i)
    if (gThreads.order[i] != slot) gThreads.order[kept++] = gThreads.order[i];
  gThreads.listed = kept;
  t->listed = false;
  // Needs the record's id, so unlisting has to come before FreeThread clears it.
  if (gThreads.mainThread == t->id) gThreads.mainThread = 0;
}

// The host thread must be joined first: assigning over a joinable std::thread terminates the
// process.
void FreeThread(ThreadRecord* t) { *t = ThreadRecord{}; }

int ListedThreadCount() { return gThreads.listed; }
// The index is not checked. Unlisting a thread moves the later ones down by one, so a loop that
// unlists must not step past the moved entry.
ThreadRecord* ListedThread(int index) { return &gThreads.slots[gThreads.order[index]]; }
ThreadRecord* ThreadSlot(int slot) { return &gThreads.slots[slot]; }
int GameMainThread() { return gThreads.mainThread; }

int AddGameThread(const GameThreadSpec& spec) {
  ThreadRecord* t = NewThread(spec.name ? spec.name : "", false);
  if (t == nullptr) return kErrorTooManyThreads;
  t->attributes = spec.attributes;
  t->entryAddress = spec.entry;
  t->stackSize = spec.stackSize;
  t->globalPointer = spec.globalPointer;
  t->priority = spec.priority;
  return t->id;
}

void RemoveGameThread(int threadId) {
  ThreadRecord* t = FindThread(threadId);
  // Plug-in threads are left alone, since their host thread would still need joining.
  if (t == nullptr || t->plugin) return;
  UnlistThread(t);
  FreeThread(t);
}

void SetGameMainThread(int threadId) { gThreads.mainThread = threadId; }

bool ThreadSuspended(int threadId) {
  const ThreadRecord* t = FindThread(threadId);
  return t != nullptr && t->suspended;
}

// A game thread is alive for as long as it is listed; a plug-in thread can be listed and already
// ended.
bool ThreadAlive(int threadId) {
  const ThreadRecord* t = FindThread(threadId);
  return t != nullptr && !(t->plugin && t->state == RunState::Ended);
}

int PluginThreadCount() {
  int count = 0;
  // Walks the slots rather than the list, so a plug-in thread that is unlisted but still running
  // is counted.
  for (const ThreadRecord& t : gThreads.slots)
    if (t.used && t.plugin && t.state != RunState::Ended) ++count;
  return count;
}

}  // namespace sim
