// The memory captures of this run and the tests the comparison makes
// between them. Capture k (1..10) is the file ms0:/captureK.bin; a new run
// starts with none and overwrites whatever files an earlier run left.
#pragma once

#include <cstdint>

constexpr int kMaxCaptures = 10;

// The captured range: user memory from 0x08400000 to 0x09FFFFFF, in its
// running-build form (the range is the whole of user memory in both builds).
constexpr uint32_t kCaptureStart = 0x08400000;
constexpr uint32_t kCaptureSize = 0x1C00000;
constexpr uint32_t kCaptureEnd = kCaptureStart + kCaptureSize;  // one past the last byte

// A selector of -1 leaves its capture out of the search. From 0 on it is
// 4 * r + operator: r is 0 for the capture's typed value or the number of the
// capture it is compared with (itself included).
constexpr int8_t kNoTest = -1;
enum CompareOperator : int32_t { kEqual = 0, kNotEqual = 1, kLess = 2, kGreater = 3 };
constexpr int kOperatorCount = 4;

struct CaptureList {
  // The number of captures n is Loop.captureCount (0..10).
  int8_t compareSelector[kMaxCaptures + 1];  // by capture number; entry 0 unused
  int32_t compareValue[kMaxCaptures + 1];    // the typed value of each capture's test
};
extern CaptureList Captures;

// Start values: every selector -1, every typed value 0 (the count is reset
// with the loop state).
void InitCaptureList();

// "ms0:/capture" + number + ".bin" into path, which holds kCapturePathSize bytes.
constexpr int kCapturePathSize = 24;
void CapturePath(char* path, int number);
