#include "tools/memory_capture.h"

#include "core/console_memory.h"
#include "core/game_threads.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/overlay.h"
#include "core/vblank.h"
#include "game/game_version.h"
#include "tools/capture_list.h"

namespace {

constexpr int kFileMode = 0777;
constexpr int kNoticeFrames = 15;
constexpr int kNoticeLine = 14;

// The notice is drawn after each blank over the picture of the frame before;
// the game stands still meanwhile, so the picture is not redrawn.
void ShowCapturingNotice() {
  for (int frame = 0; frame < kNoticeFrames; frame++) {
    WaitVblank();
    SaveCursor();
    Overlay.foreground = kWhite;
    Overlay.fill = false;
    SetCursorCell(0, kNoticeLine);
    PrintCentred("CAPTURING MEMORY\n");
    PrintCentred("Do not remove the Memory Stick\n");
    RestoreCursor();
  }
}

// The selector a new capture starts with: capture 1 takes part in no test,
// every later one reads == Capture1.
int8_t FirstSelector(int number) { return number == 1 ? kNoTest : static_cast<int8_t>(4 * 1 + kEqual); }

}  // namespace

bool WriteCapture(const char* path) {
  const uint8_t* memory = ConsoleView(kCaptureStart, kCaptureSize);
  if (memory == nullptr) return false;
  const int file = sceIoOpen(path, PSP_O_WRONLY | PSP_O_CREAT | PSP_O_TRUNC, kFileMode);
  if (file <= 0) return false;
  const int written = sceIoWrite(file, memory, kCaptureSize);
  // A close that fails may have lost buffered bytes: the capture is not taken.
  const bool closed = sceIoClose(file) >= 0;
  return closed && written == static_cast<int>(kCaptureSize);
}

void TakeCapture() {
  if (Loop.captureCount >= kMaxCaptures) return;
  const int number = Loop.captureCount + 1;
  char path[kCapturePathSize];
  CapturePath(path, number);
  SetGameThreadSuspended(true, GameGlobalPointer);
  ShowCapturingNotice();
  if (WriteCapture(path)) {
    Loop.captureCount = number;
    Captures.compareSelector[number] = FirstSelector(number);
  }
  SetGameThreadSuspended(false, GameGlobalPointer);
}

void ClearCaptures() {
  while (Loop.captureCount >= 1) {
    Loop.captureCount--;
    char path[kCapturePathSize];
    CapturePath(path, Loop.captureCount + 1);
    sceIoRemove(path);
  }
}
