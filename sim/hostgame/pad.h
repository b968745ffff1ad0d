// The pad as the game reads it: button bits (positive logic) and the stick
// as a direction. The game walks with the d-pad or the stick, drives with
// CROSS (throttle), SQUARE (brake, reverse) and steers with LEFT/RIGHT or the
// stick; TRIANGLE gets in and out of the nearest vehicle; R1 sprints.
#pragma once

#include <cstdint>

namespace hostgame {

enum PadButton : uint32_t {
  kPadUp = 0x000010,
  kPadRight = 0x000020,
  kPadDown = 0x000040,
  kPadLeft = 0x000080,
  kPadR1 = 0x000200,
  kPadTriangle = 0x001000,
  kPadCross = 0x004000,
  kPadSquare = 0x008000,
};

struct PadInput {
  uint32_t held;
  uint32_t pressed;  // held now and not in the previous game frame
  float moveX, moveY;  // wanted direction, -1..1 each (world X east, Y north)
  float steer;         // -1 left .. 1 right
};

// This frame's input (all zero during a cut scene).
PadInput ReadGamePad();

}  // namespace hostgame
