#include "tools/comparison.h"

#include <bit>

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
#include "tools/comparison_block.h"
#include "tools/comparison_rules.h"
#include "tools/value_type.h"

namespace {

constexpr uint32_t kAbortCheckMask = 0xFFF;  // CIRCLE is looked at once in 4 KiB of address space
constexpr int kSettleFrames = 15;            // before the search, so the suspended game's last frame is shown
constexpr int kRedrawFrames = 5;             // after More: the game runs and redraws, clearing the old lines
constexpr int kResettleFrames = 10;           // then suspended again before the search goes on
constexpr int32_t kMoreLineY = 253;          // the cursor's y after 28 lines from the top
constexpr int32_t kLeftX = 2;                // the address column
constexpr int32_t kLiveValueX = 471;         // right end of the live value
constexpr int32_t kLastCaptureX = 451;       // a capture column from here on does not fit
constexpr int kAddressDigits = 8;            // the address column's width in cells
constexpr uint32_t kLiveValueInk = 0x10FF00;
// Capture columns: capture l's value ends at x = 400 * l / divisor + 70.
constexpr int kColumnDivisor[kValueTypeCount] = {11, 8, 5, 5};

struct ComparisonRun {
  int file[kMaxCaptures + 1];                        // by capture number; <= 0 when the open failed
  ComparisonBlock block[kMaxCaptures + 1];           // by capture number: the block of each file, in step with the address
  uint32_t value[kMaxCaptures + 1];                  // each capture's element at a matching address
  BlockTests tests;                                  // the search's tests over those blocks
  BlockMatches matches;                              // the current block's matching elements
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

// An element as it is shown: an integer, or a float with two decimals.
struct ElementText {
  char text[kFloatTextSize];
  int32_t width;  // pixels
};

ElementText FormatElement(uint32_t value, ValueType type) {
  ElementText shown;
  int length;
  if (type == kFloatType) {
    float f;
    std::memcpy(&f, &value, 4);
    length = FormatFloat2(shown.text, f);
  } else {
    length = FormatInt(shown.text, static_cast<int32_t>(value));
  }
  shown.width = length * (Overlay.cellWidth << Overlay.scale);
  return shown;
}

// Where a value starts: right-aligned at its column when its text begins
// at or after the end of the text before it (every value that fits its
// column), else one cell after that text, so that no column's text covers
// another's.
int32_t ColumnStart(int32_t columnEnd, int32_t width, int32_t previousEnd) {
  const int32_t start = columnEnd - width;
  if (start >= previousEnd) return start;
  return previousEnd + (Overlay.cellWidth << Overlay.scale);
}

void PrintAt(int32_t x, const char* text) {
  Overlay.cursorX = x;
  Print(text);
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

// The captures' values, the live value and the address. The live value
// keeps its place at the right; a capture value that a wide value before it
// pushed so far right that it would reach the live value is not listed, and
// nor are the ones after it, as with the columns that do not fit at all.
void PrintMatch(uint32_t address, int count, ValueType type) {
  const ElementText live = FormatElement(LiveElement(address, type), type);
  const int32_t liveStart = kLiveValueX - live.width;
  int32_t previousEnd = kLeftX + kAddressDigits * (Overlay.cellWidth << Overlay.scale);
  for (int l = 1; l <= count; l++) {
    const int32_t columnEnd = 400 * l / kColumnDivisor[type] + 70;
    if (columnEnd >= kLastCaptureX) break;
    const ElementText value = FormatElement(Run.value[l], type);
    const int32_t start = ColumnStart(columnEnd, value.width, previousEnd);
    if (start + value.width > liveStart) break;
    PrintAt(start, value.text);
    previousEnd = start + value.width;
  }
  Overlay.foreground = kLiveValueInk;
  PrintAt(liveStart, live.text);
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
    const int read = Run.file[k] > 0 ? sceIoRead(Run.file[k], Run.block[k].bytes, kComparisonBlockSize) : -1;
    if (read != static_cast<int>(kComparisonBlockSize)) {
      PrintFormatted("error reading file %d\n", k);
      complete = false;
    }
  }
  return complete;
}

// The blocks in address order, each tested whole; the matches of a block
// are listed in address order before the next block is read.
Ending Search(int count, ValueType type) {
  PrepareBlockTests(count, Captures, type, Run.block, Run.tests);
  const uint32_t size = kValueTypes[type].size;
  for (uint32_t block = kCaptureStart; block < kCaptureEnd; block += kComparisonBlockSize) {
    if ((block & kAbortCheckMask) == 0) {
      Overlay.cursorX = kLeftX;
      PrintAddress(block);
      Overlay.cursorX = kLeftX;
      if (SampleButtons() == PSP_CTRL_CIRCLE) {
        Print("\nABORTED\n");
        return Ending::Aborted;
      }
    }
    if (!ReadBlocks(count)) return Ending::ReadFailed;
    if (!MatchBlock(Run.tests, Run.matches)) continue;
    for (int word = 0; word < kBlockWords; word++) {
      for (LaneWord lanes = Run.matches.passing[word]; lanes != 0; lanes &= lanes - 1) {
        const uint32_t offset = MatchOffset(word, std::countr_zero(lanes), size);
        for (int k = 1; k <= count; k++) Run.value[k] = ElementAt(&Run.block[k].bytes[offset], type);
        PrintMatch(block + offset, count, type);
        if (Overlay.cursorY >= kMoreLineY && !MorePrompt()) return Ending::Quit;
      }
    }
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
