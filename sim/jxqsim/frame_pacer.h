// Real-time pacing of the window's frames: one console frame per 1/59.94 s
// of the host's steady clock. The console keeps its own virtual clock; only
// the wait between frames uses the host's.
#pragma once

#include <cstdint>

namespace jxqsim {

struct FramePacer {
  int64_t startNanos;  // host time at which frame 0 was due
  int64_t frames;      // frames run since then
};

// A host that falls further behind than this (it was busy, the window was
// dragged) starts pacing afresh instead of racing through the lost frames.
constexpr int kMaxLagFrames = 3;

void StartPacer(FramePacer* pacer, int64_t nowNanos);
// After each frame: how many nanoseconds to wait before running the next.
// Deadlines count from the start, so rounding never adds up to drift.
int64_t PaceNextFrame(FramePacer* pacer, int64_t nowNanos);

}  // namespace jxqsim
