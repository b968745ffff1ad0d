// The per-frame physics the cheats apply to the player and the vehicle,
// run by the GameRefs refresh before the slot walk.
#pragma once

#include <cstdint>

// Called with PlayerObject, then with PlayerCar when the player drives.
void PhysicsStep(uint32_t object);
