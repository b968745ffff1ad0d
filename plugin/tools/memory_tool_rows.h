// The rows of the tools page that find values in memory and make cheats of
// them. Bound to their slots in the slot binding table.
#pragma once

#include "core/menu.h"

void ValueTypeRow(RowContext& row, RowResult& result);      // slot 105 "Type: "
void EnterCheatRow(RowContext& row, RowResult& result);     // slot 106 "Enter Cheat"
void RunComparisonRow(RowContext& row, RowResult& result);  // slot 107, while two captures exist
// Slots 108..117: the row of capture k at 107 + k while k <= n, then
// "New Capture" at 107 + n + 1 while n < 10, then nothing.
void CaptureRow(RowContext& row, RowResult& result);
void ClearCapturesRow(RowContext& row, RowResult& result);  // slot 118 "Clear"

enum MemoryToolSlot {
  kValueTypeSlot = 105,
  kEnterCheatSlot = 106,
  kRunComparisonSlot = 107,
  kFirstCaptureSlot = 108,  // capture k is slot 107 + k
  kLastCaptureSlot = 117,
  kClearCapturesSlot = 118,
};

