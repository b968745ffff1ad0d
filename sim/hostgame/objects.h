// Field offsets of the game's player, vehicle and object records. All begin
// with a 4x4 transform (right, forward and up rows, then the position row;
// each row three floats and a fourth word), so the movement code serves the
// player and the vehicles alike.
#pragma once

#include <cstdint>

namespace hostgame {

// ---- Common to every moving object -------------------------------------------
constexpr uint32_t kRight = 0x00;
constexpr uint32_t kForward = 0x10;
constexpr uint32_t kUp = 0x20;
constexpr uint32_t kPosition = 0x30;
constexpr uint32_t kPositionW = 0x3C;  // 1.0, the transform's last word
constexpr uint32_t kTurnSpeed = 0x70;  // radians per frame about world X, Y, Z
constexpr uint32_t kVelocity = 0x140;  // metres per frame

// ---- The player ----------------------------------------------------------------
constexpr uint32_t kPlayerIdleFrames = 0x1C4;  // int32, frames stood still (idle animation)
constexpr uint32_t kPlayerHealth = 0x4E4;      // float
constexpr uint32_t kPlayerArmour = 0x4E8;      // float
constexpr uint32_t kPlayerAmmo = 0x5A0;        // int32, rounds left in the pistol; SQUARE on foot fires one
constexpr uint32_t kPlayerStamina = 0x82C;     // float, 1.0 rested
constexpr uint32_t kPlayerWanted = 0x910;      // int32, the wanted level the game acts on

// ---- A vehicle -----------------------------------------------------------------
constexpr uint32_t kVehicleModel = 0x58;         // int16 model id
constexpr uint32_t kVehicleMass = 0xD0;          // float, kg
constexpr uint32_t kVehicleTurnMass = 0xD4;      // float
constexpr uint32_t kVehicleGrip = 0xD8;          // float, tyre grip 0..1
constexpr uint32_t kVehicleBurnTime = 0x10C;     // int32, ms on fire; explodes at kBurnLimitMs
constexpr uint32_t kVehicleForwardSpeed = 0x25C; // float, signed speed along the forward axis
constexpr uint32_t kVehicleHealth = 0x27C;       // float, 1000 undamaged
constexpr uint32_t kVehicleState = 0x2F0;        // int32, VehicleState
constexpr uint32_t kVehicleLift = 0x6A8;         // float, suspension lift, 1.0 normal

// ---- The mission (kMissionRecordSize bytes) ------------------------------------
constexpr uint32_t kMissionNumber = 0x00;   // int32
constexpr uint32_t kMissionReward = 0x10;   // int32, dollars paid when it is passed
constexpr uint32_t kMissionTimer = 0x18;    // int32, seconds left; counts down to 0 and stays there

// ---- The garage (kGarageRecordSize bytes) ----------------------------------------
constexpr uint32_t kGarageCars = 0x00;  // int32, cars kept
constexpr uint32_t kGarageCar = 0x08;   // pointer to the kept car's vehicle record

// ---- A world or placed object record (kObjectRecordSize bytes) -------------------
constexpr uint32_t kObjectFlags = 0x40;   // uint32
constexpr uint32_t kObjectId = 0x56;      // uint16; 0 is an empty record
constexpr uint32_t kObjectIdCopy = 0x58;  // uint16, the id again

enum VehicleState : int32_t { kVehicleFree = 0, kVehicleParked = 1, kVehicleWreck = 2 };

constexpr float kBurnHealth = 250.0f;  // below this a vehicle is on fire
constexpr int32_t kBurnLimitMs = 4000;

}  // namespace hostgame
