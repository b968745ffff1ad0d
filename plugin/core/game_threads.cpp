/*
 * Recognises the running game and controls one of its threads by walking the kernel's thread list.
 * Both walks take their ids from ListThreads and read a fresh status record for each id.
 * FindGameThreads yields the global pointer by which SetGameThreadSuspended later picks its
 * thread, so the search has to succeed first.
 */
#include "core/game_threads.h"

#include "core/kernel.h"
#include "core/overlay.h"

namespace {

constexpr int kMaxThreadIds = 200;  // ids examined, at most
// Every thread of the game carries these attributes.
constexpr uint32_t kGameThreadAttributes = 0x800040FF;
// "threadmain": its entry address tells the two builds apart.
constexpr char kMainThreadName[] = "threadmain";
constexpr int32_t kMainThreadStackSize = 0x20000;
constexpr uint32_t kMainThreadEntryBuild1 = 0x08936880;
constexpr uint32_t kMainThreadEntryBuild2 = 0x089367AC;
constexpr char kSoundThreadName[] = "mix sound thread";
constexpr int32_t kSoundThreadStackSize = 0x8000;

// Fills ids with the kernel's thread ids; returns how many to examine.
int ListThreads(int (&ids)[kMaxThreadIds]) {
  int count = 0;
  // A failed query counts as an empty list, so both walks then report false.
  if (sceKernelGetThreadmanIdList(SCE_KERNEL_TMID_Thread, ids, kMaxThreadIds, &count) < 0) return 0;
  if (count < 0) return 0;
  return count < kMaxThreadIds ? count : kMaxThreadIds;
}

// The kernel's result: 0, or a negative error code.
int ReadThreadStatus(int id, SceKernelThreadInfo& info) {
  memset(&info, 0, sizeof info);
  // Set after the memset, which would otherwise clear it.
  info.size = sizeof info;
  return sceKernelReferThreadStatus(id, &info);
}

bool NameIs(const SceKernelThreadInfo& info, const char* name) {
  // The bound stops the comparison at the end of the name field, even if no terminator is there.
  return strncmp(info.name, name, sizeof info.name) == 0;
}

void PrintKernelError(int code, const char* after) {
  PrintHex(static_cast<uint32_t>(code), 8);
  Print(after);
}

}  // namespace

bool FindGameThreads(GameThreadSearch& found) {
  int ids[kMaxThreadIds];
  const int count = ListThreads(ids);
  bool mainFound = false;
  bool soundFound = false;
  for (int i = 0; i < count; i++) {
    SceKernelThreadInfo info;
    // An unreadable thread is skipped silently here, while SetGameThreadSuspended prints the
    // error.
    if (ReadThreadStatus(ids[i], info) < 0 || info.attr != kGameThreadAttributes) continue;
    if (info.stackSize == kMainThreadStackSize && NameIs(info, kMainThreadName) &&
        (info.entry == kMainThreadEntryBuild1 || info.entry == kMainThreadEntryBuild2)) {
      found.version = info.entry == kMainThreadEntryBuild1 ? 1 : 2;
      found.globalPointer = info.gpReg;
      mainFound = true;
    }
    // The two threads may be listed in either order, so the walk runs to the end.
    if (info.stackSize == kSoundThreadStackSize && NameIs(info, kSoundThreadName)) soundFound = true;
  }
  return mainFound && soundFound;
}

bool SetGameThreadSuspended(bool suspend, uint32_t globalPointer) {
  int ids[kMaxThreadIds];
  const int count = ListThreads(ids);
  for (int i = 0; i < count; i++) {
    SceKernelThreadInfo info;
    const int status = ReadThreadStatus(ids[i], info);
    if (status < 0) {
      PrintKernelError(status, " <***  ");
      continue;
    }
    // No id is remembered between calls: resuming walks the list again and takes the first match.
    if (info.gpReg != globalPointer) continue;
    const int result = suspend ? sceKernelSuspendThread(ids[i]) : sceKernelResumeThread(ids[i]);
    // A failure ends the walk; no other matching thread is tried.
    if (result < 0) {
      PrintKernelError(result, "  ");
      return false;
    }
    return true;
  }
  return false;
}
