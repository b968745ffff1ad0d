/*
 * Holds the one shared Game record and turns build-1 addresses and vehicle slots into addresses
 * for the running build and this boot's heap.
 */
#include "state.h"

namespace hostgame {

GameState Game;

uint32_t At(uint32_t build1Address) { return Place(Game.build, build1Address); }

uint32_t PlayerRecord() { return Game.heap.player; }

uint32_t VehicleRecord(int slot) { return Game.heap.vehiclePool + static_cast<uint32_t>(slot) * kVehicleRecordSize; }

uint32_t MissionRecord() { return Game.heap.mission; }
uint32_t GarageRecord() { return Game.heap.garage; }

uint32_t GlobalPointerOfBuild() { return At(kGlobalPointer); }

}  // namespace hostgame
