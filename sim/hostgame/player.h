// The player: spawning, walking, sprinting, getting in and out of vehicles.
#pragma once

#include <cstdint>

#include "pad.h"

namespace hostgame {

constexpr float kPlayerStartX = -806.04f;  // the bayside safehouse
constexpr float kPlayerStartY = -1185.04f;
constexpr float kPlayerHeight = 1.0f;      // centre above the ground when standing
constexpr float kWalkSpeed = 0.09f;        // metres per frame
constexpr float kSprintFactor = 1.6f;
constexpr float kEnterReach = 5.0f;        // metres, for TRIANGLE
constexpr int32_t kStartAmmo = 120;        // pistol rounds at spawn
constexpr uint32_t kMuzzleFlashFrames = 4;

void SpawnPlayer();
bool PlayerExists();
// The slot of the vehicle the player is in, -1 on foot.
int PlayerVehicleSlot();

void PlayerFrame(const PadInput& in, float stepScale);
// Gets into the vehicle in `slot`; false if it cannot be entered.
bool EnterVehicle(int slot);
bool LeaveVehicle();
// Thrown out of the vehicle (a fall from a bike, an explosion).
void ThrowPlayerOff(float damage);

}  // namespace hostgame
