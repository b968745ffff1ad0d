// sceCtrl_driver: one pad sample per vertical blank. The front end or a
// test sets the pad; the blank latches it; every read until the next blank
// reports that latched sample with the blank's time stamp.
#include <cstring>

#include "console/console_internal.h"
#include "core/kernel.h"

namespace sim {
namespace {

constexpr uint8_t kStickAtRest = 128;
constexpr int kDigitalMode = 0;
constexpr int kAnalogMode = 1;

struct PadSample {
  uint32_t buttons;
  uint8_t stickX, stickY;
};

struct Pad {
  PadSample next;        // what SetPad gave: reported from the next blank on
  PadSample latched;     // the sample of the last blank
  uint32_t latchedTime;  // virtual microseconds of that blank
  int cycle;             // 0: one sample per vertical blank
  int mode;              // the stick is reported only in analog mode
};
Pad gPad;

constexpr PadSample kAtRest = {0, kStickAtRest, kStickAtRest};

}  // namespace

void InitPad() { gPad = Pad{kAtRest, kAtRest, 0, 0, kDigitalMode}; }

void LatchPad(uint64_t nowMicros) {
  gPad.latched = gPad.next;
  gPad.latchedTime = static_cast<uint32_t>(nowMicros);  // the console's stamp wraps at 32 bits too
}

void SetPad(uint32_t buttons, uint8_t stickX, uint8_t stickY) { gPad.next = PadSample{buttons, stickX, stickY}; }
uint32_t PadButtons() { return gPad.latched.buttons; }
uint8_t PadStickX() { return gPad.latched.stickX; }
uint8_t PadStickY() { return gPad.latched.stickY; }

}  // namespace sim

extern "C" int sceCtrlSetSamplingCycle(int cycle) {
  sim::CheckTurn("sceCtrlSetSamplingCycle");
  if (cycle != 0 && (cycle < 5555 || cycle > 20000)) return sim::kErrorIllegalArgument;
  int previous = sim::gPad.cycle;
  sim::gPad.cycle = cycle;
  return previous;
}

extern "C" int sceCtrlSetSamplingMode(int mode) {
  sim::CheckTurn("sceCtrlSetSamplingMode");
  if (mode != sim::kDigitalMode && mode != sim::kAnalogMode) return sim::kErrorIllegalArgument;
  int previous = sim::gPad.mode;
  sim::gPad.mode = mode;
  return previous;
}

extern "C" int sceCtrlPeekBufferPositive(SceCtrlData* pad, int count) {
  sim::CheckTurn("sceCtrlPeekBufferPositive");
  if (pad == nullptr || count < 1) return sim::kErrorIllegalArgument;
  const sim::PadSample& s = sim::gPad.latched;
  bool analog = sim::gPad.mode == sim::kAnalogMode;
  std::memset(pad, 0, sizeof *pad);
  pad->TimeStamp = sim::gPad.latchedTime;
  pad->Buttons = s.buttons;
  pad->Lx = analog ? s.stickX : sim::kStickAtRest;
  pad->Ly = analog ? s.stickY : sim::kStickAtRest;
  return 1;
}
