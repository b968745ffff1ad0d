// The vehicle pool: parked, driven, spawned, flipped, burning and wrecked
// vehicles in fixed records of the game's heap.
#pragma once

#include <cstdint>

#include "pad.h"
#include "vec.h"

namespace hostgame {

constexpr float kDriveCameraDistance = 9.0f;
constexpr int16_t kPoliceModel = 226;  // taking one makes the police come
constexpr float kBikeBumpSpeed = 0.2f; // metres per frame over a kerb throws a rider

void ParkStartingVehicles();
// A fresh vehicle of `model`; replaces the oldest one not ridden when the
// pool is full. Returns its slot, -1 if the model is not in the table.
int SpawnVehicle(int16_t model, Vec3 at, Vec3 forward);
// Slot of a vehicle record address, -1 for anything else.
int VehicleSlotOf(uint32_t address);
// The nearest vehicle that can be entered within `reach` metres, or -1.
int NearestVehicle(Vec3 from, float reach);
// Turns a vehicle over so that it lands upside down.
bool FlipVehicleInSlot(int slot);
float VehicleRestHeight(uint32_t record);

void VehiclesFrame(const PadInput& in, float stepScale);

}  // namespace hostgame
