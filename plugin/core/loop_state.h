// The worker thread's loop state that rows and tools read and write. It is
// set to its start values when the module starts (InitGlobals), not on
// every attach.
#pragma once

#include <cstdint>

struct LoopState {
  bool firstFrame;               // until the end of the first processed frame: rows take their start values
  bool videoRecording;           // set by the video recorder row while a recording runs
  int32_t valueType;             // the tools page's element type
  int32_t captureCount;          // memory captures taken
  int32_t nextScreenshotNumber;  // number of the next screenshot file
  int32_t nextVideoNumber;       // number of the next video file
};
extern LoopState Loop;

// firstFrame set, no recording, value type 0, no captures, files numbered from 1.
void InitLoopState();
