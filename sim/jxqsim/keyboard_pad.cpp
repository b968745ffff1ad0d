/*
 * Keeps a held flag and a went-down flag for each row of the binding table; key events set them,
 * and the once-a-frame sample folds them into button bits and two stick bytes. The flags share the
 * table's index, so a row's position ties key events and sampling together.
 */
#include "keyboard_pad.h"

#include <X11/keysym.h>

#include "core/kernel.h"

namespace jxqsim {
namespace {

// Full deflection and rest of a stick byte.
constexpr uint8_t kStickLow = 0, kStickRest = 128, kStickHigh = 255;

uint8_t StickByte(int push) { return push < 0 ? kStickLow : (push > 0 ? kStickHigh : kStickRest); }

}  // namespace

// The face buttons sit under the left hand by their initials, the
// shoulders on Q and E beside them, the stick on I/J/K/L under the right.
const KeyBinding kKeyBindings[kKeyBindingCount] = {
    {XK_Up, "arrows", "d-pad", PSP_CTRL_UP, 0, 0},
    {XK_Down, "arrows", "d-pad", PSP_CTRL_DOWN, 0, 0},
    {XK_Left, "arrows", "d-pad", PSP_CTRL_LEFT, 0, 0},
    {XK_Right, "arrows", "d-pad", PSP_CTRL_RIGHT, 0, 0},
    {XK_x, "X", "CROSS", PSP_CTRL_CROSS, 0, 0},
    {XK_c, "C", "CIRCLE", PSP_CTRL_CIRCLE, 0, 0},
    {XK_s, "S", "SQUARE", PSP_CTRL_SQUARE, 0, 0},
    {XK_t, "T", "TRIANGLE", PSP_CTRL_TRIANGLE, 0, 0},
    {XK_q, "Q", "L1", PSP_CTRL_LTRIGGER, 0, 0},
    {XK_e, "E", "R1", PSP_CTRL_RTRIGGER, 0, 0},
    {XK_Return, "Enter", "START", PSP_CTRL_START, 0, 0},
    {XK_BackSpace, "Backspace", "SELECT", PSP_CTRL_SELECT, 0, 0},
    {XK_i, "I/J/K/L", "stick", 0, 0, -1},
    {XK_k, "I/J/K/L", "stick", 0, 0, 1},
    {XK_j, "I/J/K/L", "stick", 0, -1, 0},
    {XK_l, "I/J/K/L", "stick", 0, 1, 0},
};

const char kKeyboardPadTitle[] =
    "jxqsim - arrows: d-pad  X: CROSS  C: CIRCLE  S: SQUARE  T: TRIANGLE  Q: L1  E: R1  "
    "Enter: START  Backspace: SELECT  I/J/K/L: stick  Esc: quit";

bool KeyboardPadKey(KeyboardPad* pad, unsigned long keysym, bool down) {
  for (int i = 0; i < kKeyBindingCount; ++i) {
    if (kKeyBindings[i].keysym == keysym) {
      pad->held[i] = down;
      // The release leaves this mark in place, so a press and release between two samples still
      // gives one sample with the key down.
      if (down) pad->wentDown[i] = true;
      return true;
    }
  }
  return false;
}

void ReleaseKeyboardPad(KeyboardPad* pad) {
  *pad = KeyboardPad{};
}

PadSample SampleKeyboardPad(KeyboardPad* pad) {
  uint32_t buttons = 0;
  int pushX = 0, pushY = 0;
  for (int i = 0; i < kKeyBindingCount; ++i) {
    const bool down = pad->held[i] || pad->wentDown[i];
    // Cleared on each sample, so a tap counts once while a held key goes on through held.
    pad->wentDown[i] = false;
    if (!down) continue;
    buttons |= kKeyBindings[i].button;
    pushX += kKeyBindings[i].stickX;
    pushY += kKeyBindings[i].stickY;
  }
  return PadSample{buttons, StickByte(pushX), StickByte(pushY)};
}

}  // namespace jxqsim
