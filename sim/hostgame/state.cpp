/*
 * Turns slots and build-1 addresses into addresses of the running build, so Game.build must be 1
 * or 2 beforehand.
 */
#include "state.h"

namespace hostgame {

GameState Game;

uint32_t At(uint32_t build1Address) { return Place(Game.build, build1Address); }

uint32_t PlayerRecord() { return kPlayerObject[Game.build - 1]; }

uint32_t VehicleRecord(int slot) {
  return kVehiclePool[Game.build - 1] + static_cast<uint32_t>(slot) * kVehicleRecordSize;
}

uint32_t GlobalPointerOfBuild() { return At(kGlobalPointer); }

}  // namespace hostgame
