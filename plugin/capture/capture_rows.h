// The screen capture rows of page 0: the screenshot (slot 10) and the video
// recorder (slot 11). Bound to their slots with the other rows.
#pragma once

#include "core/menu.h"

void ScreenshotRow(RowContext& row, RowResult& result);     // slot 10
void VideoRecorderRow(RowContext& row, RowResult& result);  // slot 11

enum CaptureSlot {
  kScreenshotSlot = 10,
  kVideoRecorderSlot = 11,
};

// Start values of the recorder: Standard size, no file open.
void InitCaptureGlobals();
