// The per-frame physics the cheats add to the player and the vehicle, run by
// PhysicsStep before the slot walk so the rows and the game's next frame see
// it in place.
#pragma once

#include <cstdint>

// Walking speed on the player: position += (speed - 1) * 0.83 * velocity.
void PlayerCheatPhysics(uint32_t player);
// Rocket boost, hover with its lift and steering, and drive on walls, on
// the vehicle the player drives, in that order.
void VehicleCheatPhysics(uint32_t car);
// After every PhysicsStep: on foot, the next hover raises the lift again.
void EndCheatPhysics();
