/*
 * Works out each frame's wait from a start time and a frame count, restarting both when the host
 * lags too far.
 */
#include "frame_pacer.h"

#include <cmath>

#include "console/console.h"

namespace jxqsim {
namespace {

// When `frames` frames from the start are due.
int64_t DueNanos(int64_t startNanos, int64_t frames) {
  return startNanos + std::llround(static_cast<double>(frames) * 1e9 / sim::kVblankHz);
}

}  // namespace

void StartPacer(FramePacer* pacer, int64_t nowNanos) { *pacer = FramePacer{nowNanos, 0}; }

int64_t PaceNextFrame(FramePacer* pacer, int64_t nowNanos) {
  pacer->frames += 1;
  int64_t due = DueNanos(pacer->startNanos, pacer->frames);
  // Adds three more frame times, about 50 ms, to the deadline before giving it up.
  if (nowNanos > DueNanos(due, kMaxLagFrames)) {
    StartPacer(pacer, nowNanos);
    return 0;
  }
  return due > nowNanos ? due - nowNanos : 0;
}

}  // namespace jxqsim
