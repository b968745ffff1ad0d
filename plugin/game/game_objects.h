// The fields of the game's player and vehicle objects that the plug-in
// touches, as offsets from the object's address. The host game fixes them.
#pragma once

#include <cstdint>

// ---- Common to both objects: a 4x4 transform, then motion -----------------
constexpr uint32_t kRightAxis = 0x00;     // float x3, unit vector
constexpr uint32_t kForwardAxis = 0x10;   // float x3, the direction the object faces
constexpr uint32_t kUpAxis = 0x20;        // float x3
constexpr uint32_t kUpAxisZ = 0x28;       // below -0.9 the object is upside down
constexpr uint32_t kPositionX = 0x30;     // float, metres
constexpr uint32_t kPositionY = 0x34;
constexpr uint32_t kPositionZ = 0x38;     // height
constexpr uint32_t kTurnSpeedX = 0x70;    // float
constexpr uint32_t kTurnSpeedY = 0x74;
constexpr uint32_t kTurnSpeedZ = 0x78;    // turns the object left or right
constexpr uint32_t kVelocityX = 0x140;    // float
constexpr uint32_t kVelocityY = 0x144;
constexpr uint32_t kVelocityZ = 0x148;

// ---- The player's object ----------------------------------------------------
constexpr uint32_t kPlayerConstructionWord = 0x1C4;  // int32, cleared while construction mode runs
constexpr uint32_t kPlayerHealth = 0x4E4;            // float
constexpr uint32_t kPlayerArmour = 0x4E8;            // float
constexpr uint32_t kPlayerHealthRefillWord = 0x82C;  // float, held at 2.0 by infinite health
constexpr uint32_t kPlayerWantedLevel = 0x910;       // int32, kept with the global wanted level

// ---- The player's vehicle ---------------------------------------------------
constexpr uint32_t kVehicleModel = 0x58;         // int16 model id
constexpr uint32_t kVehicleMass = 0xD0;          // float
constexpr uint32_t kVehicleTurnMass = 0xD4;      // float
constexpr uint32_t kVehicleHandling = 0xD8;      // float, 0.8 for heavy vehicles that are not bikes
constexpr uint32_t kVehicleDamageWord = 0x10C;   // int32, cleared while indestructible
constexpr uint32_t kVehicleBrakeValue = 0x25C;   // float, below 0 hover braking reverses hard
constexpr uint32_t kVehicleHealth = 0x27C;       // float, 1000.0 undamaged
constexpr uint32_t kVehicleLift = 0x6A8;         // float, raised towards 3.0 by hover cars

// True for a vehicle whose model is a bike; false for any other and for 0.
bool IsBike(uint32_t vehicle);
