// Pad input. The plug-in samples the controller itself once per frame, beside
// the game, which keeps reading the same buttons. ReadPad turns one sample
// into held buttons, a change signal, three auto-repeat signals and the stick
// as signed offsets.
#pragma once

#include <cstdint>

// Drops the hold switch, the wireless switch, the remote bits and everything
// above bit 23, so that none of them ever counts as a change.
constexpr uint32_t kPadMask = 0xF1FFFF;

struct PadState {
  int32_t held;          // the masked buttons of this sample
  int32_t pressed;       // the whole new state when it differs from the last sample's, else 0
  int32_t slowRepeat;    // pressed; held again after 19 unchanged samples, then every 9
  int32_t mediumRepeat;  // pressed; held again after 14 unchanged samples, then every 4
  int32_t fastRepeat;    // pressed; held again after 9 unchanged samples, then every sample
  int32_t analogX;       // stick offsets -100..100, 0 in the dead zone
  int32_t analogY;
  // Kept by the main loop on each processed frame:
  float analogXFraction;  // analogX / 100.0, for steering
  float analogYFraction;
  int32_t gameButtons;    // held, or 0 on skipped frames and inside dialogs
};
// The main loop's pad state, read by the menu and every row.
extern PadState Pad;

// Takes one sample without waiting and fills the seven sampled fields of out.
// The previous sample and the repeat counters are shared by every caller, so
// a button that closed a dialog is no change to the main loop afterwards.
void ReadPad(PadState& out);

// Start values: previous sample 0, repeat counters 1, Pad all zero.
void InitPad();
