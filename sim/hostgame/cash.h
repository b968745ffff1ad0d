// The player's money, a word at a fixed address that the HUD shows: cash
// pickups lie about the start and pay out when the player comes near, and
// come back half a minute after they were taken.
#pragma once

#include <cstdint>

#include "vec.h"

namespace hostgame {

constexpr int32_t kStartMoney = 1000;
constexpr int32_t kPickupValue = 100;
constexpr float kPickupReach = 1.5f;         // metres from the player (or the player's vehicle)
constexpr uint32_t kPickupReturnFrames = 1800;
constexpr uint32_t kPickupColour = 0x30D030;

// Where the pickups lie, by pickup number.
Vec3 PickupPosition(int pickup);
bool PickupLying(int pickup);

// Collects the pickups within reach of the player, once per game frame.
void CashFrame();
// Adds amount to the money (a mission's reward); the money stops at the
// 32-bit limits rather than wrapping.
void PayPlayer(int32_t amount);

}  // namespace hostgame
