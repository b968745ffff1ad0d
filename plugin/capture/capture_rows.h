// The screen capture rows of page 0: the screenshot (slot 10). Bound to its
// slot with the other rows.
#pragma once

#include "core/menu.h"

void ScreenshotRow(RowContext& row, RowResult& result);     // slot 10

enum CaptureSlot {
  kScreenshotSlot = 10,
};
