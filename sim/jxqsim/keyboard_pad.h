// The keyboard as the console's pad in jxqsim's window. Keys are X keysyms
// as the unshifted key reports them; several keys may be held at once, and
// a button stays down while any key bound to it is held.
#pragma once

#include <cstdint>

namespace jxqsim {

struct KeyBinding {
  unsigned long keysym;  // X keysym (X11/keysym.h)
  const char* key;       // the key as the window title names it
  const char* does;      // what it is on the pad, as the title says
  uint32_t button;       // pad button bit, positive logic; 0 for a stick direction
  int stickX, stickY;    // -1 or 1: pushes the stick fully that way (Y -1 is up)
};

extern const KeyBinding kKeyBindings[];
constexpr int kKeyBindingCount = 16;

// The window's title: the program and its keys, "KEY: WHAT" for each binding.
extern const char kKeyboardPadTitle[];

struct KeyboardPad {
  bool held[kKeyBindingCount];        // by binding
  bool wentDown[kKeyBindingCount];    // since the last sample: a tap shorter than a frame still reaches the pad
};

// A key went down or up; false when the key is none of the pad's.
bool KeyboardPadKey(KeyboardPad* pad, unsigned long keysym, bool down);
// Lets go of every key (the window lost the keyboard, so no release comes).
void ReleaseKeyboardPad(KeyboardPad* pad);

struct PadSample {
  uint32_t buttons;
  uint8_t stickX, stickY;  // 0..255, 128 at rest
};

// The pad for the next frame: the keys held now, and those pressed and let go
// since the last sample, which count as held for this one sample.
PadSample SampleKeyboardPad(KeyboardPad* pad);

}  // namespace jxqsim
