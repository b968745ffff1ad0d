// The capture rows of the tools page: the search, one row per capture with
// its test, "New Capture" and "Clear".
#include "core/format.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "core/value_entry.h"
#include "tools/capture_list.h"
#include "tools/comparison.h"
#include "tools/memory_capture.h"
#include "tools/memory_tool_rows.h"

namespace {

constexpr const char* kOperatorText[kOperatorCount] = {" == ", " != ", " < ", " > "};  // by CompareOperator

// "Capture" k, then its test: the operator and the typed value or the
// capture compared with. Nothing after the number while the selector is -1.
void PrintCaptureLabel(int number) {
  Print("Capture");
  PrintInt(number);
  const int selector = Captures.compareSelector[number];
  if (selector < 0) return;
  Print(kOperatorText[selector % kOperatorCount]);
  const int r = selector / kOperatorCount;
  if (r == 0) {
    PrintInt(Captures.compareValue[number]);
  } else {
    Print("Capture");
    PrintInt(r);
  }
}

// LEFT lowers the selector down to -1, RIGHT raises it up to 4 * n + 3 (">"
// against the last capture); from 0 to 3 the test is against a typed value,
// which CROSS or CIRCLE lets the user enter.
void EditComparison(int number) {
  int8_t& selector = Captures.compareSelector[number];
  CopyString(RowHint, " LEFT/RIGHT = Change Comparison  ");
  if ((Pad.mediumRepeat & PSP_CTRL_LEFT) && selector >= 0) selector--;
  if ((Pad.mediumRepeat & PSP_CTRL_RIGHT) && selector < kOperatorCount * (Loop.captureCount + 1) - 1) selector++;
  if (selector < 0 || selector >= kOperatorCount) return;
  AppendString(RowHint, " X = Edit Value");
  if (Pad.pressed == PSP_CTRL_CROSS || Pad.pressed == PSP_CTRL_CIRCLE) {
    EnterDecimal("Enter Value", Captures.compareValue[number]);
  }
}

}  // namespace

void RunComparisonRow(RowContext& row, RowResult&) {
  if (!row.visible || Loop.captureCount < 2) return;
  Print("Run Comparison");
  if (!row.selected) return;
  CopyString(RowHint, " X = Run Comparison  ");
  if (Pad.pressed & PSP_CTRL_CROSS) RunComparison();
}

void CaptureRow(RowContext& row, RowResult&) {
  if (!row.visible) return;
  const int number = row.slot - kRunComparisonSlot;
  if (number <= Loop.captureCount) {
    PrintCaptureLabel(number);
    if (row.selected) EditComparison(number);
    return;
  }
  if (number != Loop.captureCount + 1 || Loop.captureCount >= kMaxCaptures) return;
  Print("New Capture");
  if (!row.selected) return;
  CopyString(RowHint, " X = Capture Memory  ");
  if (Pad.pressed & PSP_CTRL_CROSS) TakeCapture();
}

void ClearCapturesRow(RowContext& row, RowResult&) {
  if (!row.visible) return;
  Print("Clear");
  if (!row.selected) return;
  CopyString(RowHint, " X = Clear All Captures  ");
  if (Pad.pressed & PSP_CTRL_CROSS) ClearCaptures();
}
