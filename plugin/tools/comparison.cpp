#include "tools/comparison.h"

#include "core/console_memory.h"
#include "core/format.h"
#include "core/game_threads.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "core/vblank.h"
#include "game/game_version.h"
#include "game/print_address.h"
#include "tools/capture_list.h"
#include "tools/comparison_rules.h"
#include "tools/value_type.h"

namespace {

constexpr uint32_t kBlockSize = 256;        // each file is read in blocks of this size, in step with the address
constexpr uint32_t kAbortCheckMask = 0xFFF;  // CIRCLE is looked at once in 4 KiB of address space
constexpr int kSettleFrames = 15;            // before the search, so the suspended game's last frame is shown
constexpr int kRedrawFrames = 5;             // after More: the game runs and redraws, clearing the old lines
constexpr int kResettleFrames = 10;           // then suspended again before the search goes on
constexpr int32_t kMoreLineY = 253;          // the cursor's y after 28 lines from the top
constexpr int32_t kLeftX = 2;                // the address column
constexpr int32_t kLiveValueX = 471;         // right end of the live value
constexpr int32_t kLastCaptureX = 451;       // a capture column from here on does not fit
constexpr uint32_t kLiveValueInk = 0x10FF00;
// Capture columns: capture l's value ends at x = 400 * l / divisor + 70.
constexpr int kColumnDivisor[kValueTypeCount] = {11, 8, 5, 5};

struct ComparisonRun {
  int file[kMaxCaptures + 1];                        // by capture number; <= 0 when the open failed
  uint8_t block[kMaxCaptures + 1][kBlockSize];       // the block of each file that holds the address
  uint32_t value[kMaxCaptures + 1];                  // each capture's element at a matching address
};
ComparisonRun Run;

enum class Ending { Complete, Aborted, ReadFailed, Quit };

// One direct controller sample, masked like the pad reader's: the search does
// not go through ReadPad, so the repeat counters do not advance.
int32_t SampleButtons() {
  SceCtrlData sample = {};
  sceCtrlPeekBufferPositive(&sample, 1);
  return static_cast<int32_t>(sample.Buttons & kPadMask);
}

void WaitFrames(int frames) {
  for (int i = 0; i < frames; i++) WaitVblank();
}

void PrintElement(uint32_t value, ValueType type) {
  if (type == kFloatType) {
    float f;
    std::memcpy(&f, &value, 4);
    PrintFloat2Right(f);
  } else {
    PrintIntRight(static_cast<int32_t>(value));
  }
}

uint32_t LiveElement(uint32_t address, ValueType type) {
  switch (type) {
    case kCharType: return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(Read8(address))));
    case kShortType: return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(Read16(address))));
    case kIntType:
    case kFloatType: return Read32(address);
  }
  return 0;
}

void PrintMatch(uint32_t address, int count, ValueType type) {
  for (int l = 1; l <= count; l++) {
    const int32_t x = 400 * l / kColumnDivisor[type] + 70;
    if (x >= kLastCaptureX) break;
    Overlay.cursorX = x;
    PrintElement(Run.value[l], type);
  }
  Overlay.foreground = kLiveValueInk;
  Overlay.cursorX = kLiveValueX;
  PrintElement(LiveElement(address, type), type);
  Overlay.foreground = kWhite;
  Overlay.cursorX = kLeftX;
  PrintAddress(address);
  Print("\n");
}

// The More prompt: CROSS lets the game redraw its picture and goes on from
// the top line; CIRCLE quits. True to go on.
bool MorePrompt() {
  Print("\r   X = More   CIRCLE = Quit   \n");
  for (;;) {
    WaitVblank();
    const int32_t buttons = SampleButtons();
    if (buttons == PSP_CTRL_CROSS) break;
    if (buttons == PSP_CTRL_CIRCLE) return false;
  }
  SetGameThreadSuspended(false, GameGlobalPointer);
  WaitFrames(kRedrawFrames);
  SetGameThreadSuspended(true, GameGlobalPointer);
  WaitFrames(kResettleFrames);
  SetCursorCell(0, 0);
  return true;
}

void OpenCaptures(int count) {
  for (int k = 1; k <= count; k++) {
    char path[kCapturePathSize];
    CapturePath(path, k);
    Run.file[k] = sceIoOpen(path, PSP_O_RDONLY, 0);
    if (Run.file[k] <= 0) PrintFormatted("error opening file %s\n", path);
  }
}

void CloseCaptures(int count) {
  for (int k = 1; k <= count; k++) {
    if (Run.file[k] > 0) sceIoClose(Run.file[k]);
    Run.file[k] = 0;
  }
}

// The next block of every file, in capture order; a file that did not open
// fails its first read. False when any read came up short.
bool ReadBlocks(int count) {
  bool complete = true;
  for (int k = 1; k <= count; k++) {
    const int read = Run.file[k] > 0 ? sceIoRead(Run.file[k], Run.block[k], kBlockSize) : -1;
    if (read != static_cast<int>(kBlockSize)) {
      PrintFormatted("error reading file %d\n", k);
      complete = false;
    }
  }
  return complete;
}

// The tests of this search in capture order, decoded once. Most addresses
// fail the first test, so values are read only as the tests need them.
struct ActiveTest {
  const uint8_t* left;   // the block of the capture tested
  const uint8_t* right;  // the block of the capture compared with, or null for the typed value
  CompareOperator op;
  uint32_t typed;        // the typed value as an element of the search's type
};
struct TestList {
  int32_t count;
  ActiveTest tests[kMaxCaptures];
};

// False when a test names a capture past the count: it can never pass.
bool PrepareTests(int count, ValueType type, TestList& list) {
  list.count = 0;
  for (int k = 1; k <= count; k++) {
    const int selector = Captures.compareSelector[k];
    if (selector < 0) continue;
    const int r = selector / kOperatorCount;
    if (r > count) return false;
    list.tests[list.count++] = {Run.block[k], r != 0 ? Run.block[r] : nullptr,
                                static_cast<CompareOperator>(selector % kOperatorCount),
                                TypedElement(Captures.compareValue[k], type)};
  }
  return true;
}

template <ValueType kType>
bool Matches(const TestList& list, uint32_t offset) {
  for (int i = 0; i < list.count; i++) {
    const ActiveTest& test = list.tests[i];
    const uint32_t left = ElementOf<kType>(test.left + offset);
    const uint32_t right = test.right != nullptr ? ElementOf<kType>(test.right + offset) : test.typed;
    if (!ElementTestHolds<kType>(test.op, left, right)) return false;
  }
  return true;
}

template <ValueType kType>
Ending SearchAs(int count, const TestList& tests, bool testable) {
  constexpr uint32_t step = kValueTypes[kType].size;
  for (uint32_t address = kCaptureStart; address < kCaptureEnd; address += step) {
    if ((address & kAbortCheckMask) == 0) {
      Overlay.cursorX = kLeftX;
      PrintAddress(address);
      Overlay.cursorX = kLeftX;
      if (SampleButtons() == PSP_CTRL_CIRCLE) {
        Print("\nABORTED\n");
        return Ending::Aborted;
      }
    }
    const uint32_t offset = (address - kCaptureStart) % kBlockSize;
    if (offset == 0 && !ReadBlocks(count)) return Ending::ReadFailed;
    if (!testable || !Matches<kType>(tests, offset)) continue;
    for (int k = 1; k <= count; k++) Run.value[k] = ElementOf<kType>(&Run.block[k][offset]);
    PrintMatch(address, count, kType);
    if (Overlay.cursorY >= kMoreLineY && !MorePrompt()) return Ending::Quit;
  }
  return Ending::Complete;
}

Ending Search(int count, ValueType type) {
  TestList tests;
  const bool testable = PrepareTests(count, type, tests);
  switch (type) {
    case kCharType: return SearchAs<kCharType>(count, tests, testable);
    case kShortType: return SearchAs<kShortType>(count, tests, testable);
    case kIntType: return SearchAs<kIntType>(count, tests, testable);
    case kFloatType: return SearchAs<kFloatType>(count, tests, testable);
  }
  return Ending::Complete;
}

}  // namespace

void RunComparison() {
  const ValueType type = CurrentValueTypeIndex();
  const int count = Loop.captureCount < kMaxCaptures ? Loop.captureCount : kMaxCaptures;
  SetCursorCell(0, 0);
  Overlay.foreground = kWhite;
  Overlay.background = kBlack;
  Overlay.fill = true;
  SetGameThreadSuspended(true, GameGlobalPointer);
  WaitFrames(kSettleFrames);
  OpenCaptures(count);
  const Ending ending = Search(count, type);
  CloseCaptures(count);
  if (ending != Ending::Quit) {
    Print("\rPress X to continue\n");
    do {
      WaitVblank();
    } while (SampleButtons() != PSP_CTRL_CROSS);
  }
  SetGameThreadSuspended(false, GameGlobalPointer);
}
