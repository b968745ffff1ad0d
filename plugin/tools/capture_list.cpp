/*
 * Holds the shared capture tests and builds the path of a capture's file from its number.
 */
#include "tools/capture_list.h"

#include "core/format.h"

CaptureList Captures;

void InitCaptureList() {
  for (int k = 0; k <= kMaxCaptures; k++) {
    Captures.compareSelector[k] = kNoTest;
    Captures.compareValue[k] = 0;
  }
}

void CapturePath(char* path, int number) {
  char digits[kIntTextSize];
  FormatInt(digits, number);
  // Number 10 gives "ms0:/capture10.bin", 19 bytes with its terminator.
  AppendString(AppendString(CopyString(path, "ms0:/capture"), digits), ".bin");
}
