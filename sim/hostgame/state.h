// The stand-in game's own bookkeeping, kept on the host side. What the
// plug-in can see lives in console memory (layout.h, objects.h); this record
// holds only what the game's code would keep in registers and private tables.
#pragma once

#include <cstdint>

#include "heap.h"
#include "layout.h"

namespace hostgame {

constexpr int kGameThreads = 3;
constexpr int kCashPickups = 3;

struct GameState {
  int build;                      // 1 or 2
  uint32_t seed;                  // the heap's boot seed, 0 for the fixed layout
  HeapLayout heap;                // where this boot's records lie
  uint32_t framesSinceBoot;       // game frames since power-on or the last reset
  int threadIds[kGameThreads];    // 0 while the threads do not exist
  bool cutScene;                  // display shows the cut-scene buffer
  uint32_t lastButtons;           // pad buttons of the previous game frame
  float clockHundredths;          // game time towards the next clock minute
  uint32_t spawnCounter;          // orders spawned vehicles, oldest is replaced first
  uint32_t vehicleAge[kVehicleSlots];
  uint32_t pickupBackFrame[kCashPickups];  // framesSinceBoot when a taken pickup is back; 0 while it lies there
  uint32_t muzzleFlashFrames;              // frames the last shot's flash still shows
  uint32_t missionFrames;                  // game frames since the mission started
};

extern GameState Game;

// The running build's address of a build-1 address.
uint32_t At(uint32_t build1Address);
uint32_t PlayerRecord();  // where the player object lives in this build
uint32_t VehicleRecord(int slot);
uint32_t MissionRecord();
uint32_t GarageRecord();
uint32_t GlobalPointerOfBuild();

}  // namespace hostgame
