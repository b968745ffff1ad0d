/*
 * Samples the pad for one game frame, letting the d-pad override the stick, and finds presses
 * against Game.lastButtons, so a second call in the same frame loses them.
 */
#include "pad.h"

#include <cmath>

#include "console/console.h"
#include "state.h"

namespace hostgame {
namespace {

constexpr float kDeadZone = 0.25f;

float StickAxis(uint8_t raw) {
  // 128 is the centre: 255 gives 1.0, but 0 gives about -1.008, which the clamp below trims.
  float v = (static_cast<float>(raw) - 128.0f) / 127.0f;
  if (std::fabs(v) < kDeadZone) return 0.0f;
  return v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
}

}  // namespace

PadInput ReadGamePad() {
  PadInput in{};
  uint32_t buttons = Game.cutScene ? 0 : sim::PadButtons();
  in.held = buttons;
  in.pressed = buttons & ~Game.lastButtons;
  // Stored as zero during a cut scene, so a button still held afterwards counts as newly pressed.
  Game.lastButtons = buttons;
  if (Game.cutScene) return in;
  in.moveX = StickAxis(sim::PadStickX());
  in.moveY = -StickAxis(sim::PadStickY());  // stick up is the low byte values
  if (buttons & kPadRight) in.moveX = 1.0f;
  if (buttons & kPadLeft) in.moveX = -1.0f;
  if (buttons & kPadUp) in.moveY = 1.0f;
  if (buttons & kPadDown) in.moveY = -1.0f;
  in.steer = in.moveX;
  return in;
}

}  // namespace hostgame
