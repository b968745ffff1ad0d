#include "core/pad.h"

#include "core/kernel.h"

PadState Pad;

namespace {

// Unchanged-sample counts after which each repeat signal fires, and the
// count each restarts from so that it fires again after its period.
struct RepeatTiming {
  int32_t first;
  int32_t restart;
};
constexpr RepeatTiming kSlow = {19, 10};    // then every 9
constexpr RepeatTiming kMedium = {14, 10};  // then every 4
constexpr RepeatTiming kFast = {9, 8};      // then every sample

struct PadHistory {
  int32_t previous;  // the last sample's masked buttons
  int32_t slowCount, mediumCount, fastCount;
};
PadHistory History;

int32_t Repeat(int32_t& count, const RepeatTiming& timing, int32_t held, int32_t signal) {
  if (count < timing.first) return signal;
  count = timing.restart;
  return held;
}

// Stick byte to offset: 100..155 is the dead zone around the rest position.
int32_t StickOffset(uint8_t value) {
  if (value < 100) return value - 100;
  if (value <= 155) return 0;
  return value - 155;
}

}  // namespace

void InitPad() {
  Pad = PadState{};
  History = {0, 1, 1, 1};
}

void ReadPad(PadState& out) {
  SceCtrlData sample{};
  sceCtrlPeekBufferPositive(&sample, 1);
  const int32_t buttons = static_cast<int32_t>(sample.Buttons & kPadMask);
  int32_t change = 0;
  if (buttons == History.previous) {
    History.slowCount++;
    History.mediumCount++;
    History.fastCount++;
  } else {
    History.slowCount = History.mediumCount = History.fastCount = 0;
    change = buttons;
  }
  History.previous = buttons;
  out.held = buttons;
  out.pressed = change;
  out.slowRepeat = Repeat(History.slowCount, kSlow, buttons, change);
  out.mediumRepeat = Repeat(History.mediumCount, kMedium, buttons, change);
  out.fastRepeat = Repeat(History.fastCount, kFast, buttons, change);
  out.analogX = StickOffset(sample.Lx);
  out.analogY = StickOffset(sample.Ly);
}
